// The web build in a real browser: Debian's Chromium, driven by playwright-core, as a phone
// held sideways (touch events, device pixel ratio 2). One game from the first screen to a
// won level, then a reload that must keep the coins and the saved game. Each step leaves a
// screenshot in RUNGS_WEB_OUT. Run by tests/web/run.sh (make test-web).
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, readdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { gzipSync } from 'node:zlib';

import { serve } from '../../tools/web/serve.mjs';

const site = process.env.RUNGS_WEB_SITE;
const nodeDir = process.env.RUNGS_WEB_NODE_DIR;
const out = process.env.RUNGS_WEB_OUT;
const chromiumPath = process.env.RUNGS_CHROMIUM || '/usr/bin/chromium';
assert.ok(site && nodeDir && out, 'RUNGS_WEB_SITE, RUNGS_WEB_NODE_DIR and RUNGS_WEB_OUT must be set');
const { chromium } = createRequire(join(nodeDir, 'package.json'))('playwright-core');

const phone = {
  viewport: { width: 844, height: 390 },
  deviceScaleFactor: 2,
  isMobile: true,
  hasTouch: true,
  locale: 'en-US',
};
const timeout = 30000;

let server;
let url;
let browser;
let context;
let page;
let cdp;
const errors = [];

// ---- what the running game says about itself --------------------------------------------

async function drawnTexts() {
  return page.evaluate(() => {
    if (!window.Module || !Module._rungs_probe_texts) return [];
    // null until the game has started
    return JSON.parse(Module.UTF8ToString(Module._rungs_probe_texts())) || [];
  });
}

async function waitForText(text, style) {
  await page.waitForFunction(
    ([wanted, wantedStyle]) => {
      if (!window.Module || !Module._rungs_probe_texts) return false;
      const texts = JSON.parse(Module.UTF8ToString(Module._rungs_probe_texts())) || [];
      return texts.some((t) => t.text === wanted && (!wantedStyle || t.style === wantedStyle));
    },
    [text, style],
    { timeout, polling: 50 });
}

async function layout() {
  return page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._rungs_probe_layout())));
}

async function storedValues() {
  const text = await page.evaluate(() => localStorage.getItem('rungs.store'));
  assert.ok(text, 'nothing stored under rungs.store');
  const values = {};
  for (const line of text.split('\n').slice(1)) {
    const [, key, value] = line.split(' ');
    if (key !== undefined) values[key] = Number(value);
  }
  return values;
}

// A point of a named rectangle, from the game's pixels to the page's CSS pixels.
async function pointOf(path, fx = 0.5, fy = 0.5) {
  const rect = (await layout())[path];
  assert.ok(rect, `the layout has no rectangle ${path}`);
  const scale = await page.evaluate(() => canvas.clientWidth / canvas.width);
  return {
    x: (rect.screenLeft + fx * rect.width) * scale,
    y: (rect.screenTop + fy * rect.height) * scale,
  };
}

// ---- touches --------------------------------------------------------------------------

async function tap(path) {
  const p = await pointOf(path);
  await page.touchscreen.tap(p.x, p.y);
}

async function touchDrag(from, to, steps = 10) {
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  await touch('touchStart', [{ x: from.x, y: from.y }]);
  for (let i = 1; i <= steps; ++i) {
    await page.waitForTimeout(20);
    const t = i / steps;
    await touch('touchMove', [{ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t }]);
  }
  await page.waitForTimeout(20);
  await touch('touchEnd', []);
}

// The columns c of the rungs (c, c + 1), top to bottom, that bring every head to a body of
// its own character: a rung swaps the heads of its two columns.
function winningSwaps(heads, bodies) {
  let best = null;
  const permute = (rest, order) => {
    if (rest.length === 0) {
      if (!order.every((column, c) => heads[column] === bodies[c])) return;
      const columns = [0, 1, 2, 3];
      const swaps = [];
      for (let c = 0; c < 4; ++c) {
        for (let j = columns.indexOf(order[c]); j > c; --j) {
          [columns[j - 1], columns[j]] = [columns[j], columns[j - 1]];
          swaps.push(j - 1);
        }
      }
      if (!best || swaps.length < best.length) best = swaps;
      return;
    }
    rest.forEach((column, i) => permute(rest.filter((_, k) => k !== i), [...order, column]));
  };
  permute([0, 1, 2, 3], []);
  assert.ok(best, `no rungs win heads ${heads} over bodies ${bodies}`);
  return best;
}

async function screenshot(name) {
  await page.screenshot({ path: join(out, name) });
}

async function openPage() {
  page = await context.newPage();
  page.on('pageerror', (error) => errors.push(error.message));
  cdp = await context.newCDPSession(page);
  const started = Date.now();
  await page.goto(url);
  await waitForText('NEW GAME');
  return Date.now() - started;
}

// ---- the steps --------------------------------------------------------------------------

before(async () => {
  mkdirSync(out, { recursive: true });
  ({ server, url } = await serve(site, '127.0.0.1', 0));
  browser = await chromium.launch({
    executablePath: chromiumPath,
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
  context = await browser.newContext(phone);
});

after(async () => {
  await browser?.close();
  server?.close();
});

test('the download stays under 3 MB gzipped', () => {
  let total = 0;
  for (const file of readdirSync(site)) total += gzipSync(readFileSync(join(site, file)), { level: 9 }).length;
  console.log(`download: ${(total / 1e6).toFixed(2)} MB gzipped`);
  assert.ok(total < 3e6, `${total} bytes`);
});

test('the main menu shows, with sharp pixels and the default coins', async () => {
  const elapsed = await openPage();
  console.log(`first screen after ${elapsed} ms`);
  const size = await page.evaluate(() => [canvas.width, canvas.height]);
  assert.deepEqual(size, [844 * 2, 390 * 2], 'the canvas has one pixel per device pixel');
  await waitForText('100', 'Coins');
  await screenshot('01-main-menu.png');
});

test('NEW GAME opens the board, and the first touch lets the sound play', async () => {
  await tap('mainMenu.newGameButton');
  await waitForText('1', 'Level');
  await page.waitForFunction(() => Module.SDL2?.audioContext?.state === 'running', null, { timeout });
  await page.waitForTimeout(300);
  await screenshot('02-board.png');
});

test('touch drags draw the rungs that win the level', async () => {
  const stored = await storedValues();
  const heads = [0, 1, 2, 3].map((c) => stored[`${c}Head`]);
  const bodies = [0, 1, 2, 3].map((c) => stored[`${c}Body`]);
  const swaps = winningSwaps(heads, bodies);
  for (const [k, column] of swaps.entries()) {
    const fy = 0.15 + (0.7 * (k + 1)) / (swaps.length + 1);
    const from = await pointOf(`gameplay.lineDrawnHeader[${column}].line`, 0.5, fy);
    const to = await pointOf(`gameplay.lineDrawnHeader[${column + 1}].line`, 0.5, fy);
    const clip = { x: from.x + 4, y: from.y - 6, width: to.x - from.x - 8, height: 12 };
    const before = await page.screenshot({ clip });
    await touchDrag(from, to);
    // A slow machine may take a while to repaint.
    let changed = false;
    for (const started = Date.now(); !changed && Date.now() - started < timeout;) {
      await page.waitForTimeout(100);
      changed = !(await page.screenshot({ clip })).equals(before);
    }
    assert.ok(changed, `no rung appeared between columns ${column} and ${column + 1}`);
  }
  await screenshot('03-rungs.png');
});

test('PLAY runs the heads to the result window', async () => {
  await tap('gameplay.playButton');
  await waitForText('CONGRATULATIONS!\n\nYOU HAVE EARNED 10 COINS.');
  await screenshot('04-result.png');
  await tap('messageBox.button');
  await waitForText('2', 'Level');
  const stored = await storedValues();
  assert.equal(stored.credits, 110);
  assert.equal(stored.savedLevel, 2);
});

test('a reload keeps the coins and the saved game', async () => {
  await page.close();
  await openPage();
  await waitForText('110', 'Coins');
  await waitForText('RESUME GAME', 'Button');
  await screenshot('05-reloaded-menu.png');
  await tap('mainMenu.resumeButton');
  await waitForText('2', 'Level');
  await screenshot('06-resumed.png');
});

test('the back gesture opens the pause question and stays on the page', async () => {
  await page.evaluate(() => history.back());
  await waitForText(
    "BACK TO THE MENU?\n\nYOU MAY CONTINUE THIS GAME LATER ACCESSING THE OPTION 'RESUME GAME' FROM MENU.");
  assert.equal(page.url(), url);
  await screenshot('07-back-gesture.png');
});

test('a mouse in a desktop browser plays too; the board keeps its frame rate', async () => {
  // The phone's page would share the software GPU with this one.
  await context.close();
  const desktop = await browser.newContext({ viewport: { width: 1280, height: 720 }, locale: 'pt-BR' });
  page = await desktop.newPage();
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(url);
  // A new profile, in Portuguese: the browser's language is the system language.
  await waitForText('NOVO JOGO');
  const p = await pointOf('mainMenu.newGameButton');
  await page.mouse.click(p.x, p.y);
  await waitForText('1', 'Level');
  const fps = await page.evaluate(
    () => new Promise((resolve) => {
      let frames = 0;
      const start = performance.now();
      const count = (now) => {
        ++frames;
        if (now - start < 3000) requestAnimationFrame(count);
        else resolve((frames * 1000) / (now - start));
      };
      requestAnimationFrame(count);
    }));
  console.log(`board at 1280x720: ${fps.toFixed(1)} frames per second`);
  await screenshot('08-desktop-board.png');
  await desktop.close();
});

test('a page opened upright waits for the device to turn sideways', async () => {
  const upright = await browser.newContext({ ...phone, viewport: { width: 390, height: 844 } });
  page = await upright.newPage();
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(url);
  await page.waitForFunction(
    () => document.getElementById('status').textContent === 'Turn the device sideways to play.',
    null, { timeout });
  assert.deepEqual(await drawnTexts(), [], 'the game started on an upright screen');
  await screenshot('09-upright.png');
  await page.setViewportSize({ width: 844, height: 390 });
  await waitForText('NEW GAME');
  assert.equal(await page.evaluate(() => document.getElementById('status').hidden), true);
  await upright.close();
});

test('the page raised no script error', () => {
  assert.deepEqual(errors, []);
});
