// The web build in a real browser: Debian's Chromium, driven by playwright-core, as a phone
// held sideways (touch events). The site and its serving, install and offline play, the game
// on the first part of its assets with the rest held back, every
// phone screen of the list in both languages measured (text sizes, overflow, hit areas), safe
// areas, a hidden page, a device turned upright, the back gesture, vibration, and the cost
// figures. Each step leaves screenshots in RUNGS_WEB_OUT. Run by tests/web/run.sh
// (make test-web).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdirSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { createHash } from 'node:crypto';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { brotliDecompressSync, gunzipSync, gzipSync } from 'node:zlib';

import { serve } from '../../tools/web/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const source = join(here, '..', '..');
const site = process.env.RUNGS_WEB_SITE;
const nodeDir = process.env.RUNGS_WEB_NODE_DIR;
const out = process.env.RUNGS_WEB_OUT;
const chromiumPath = process.env.RUNGS_CHROMIUM || '/usr/bin/chromium';
assert.ok(site && nodeDir && out, 'RUNGS_WEB_SITE, RUNGS_WEB_NODE_DIR and RUNGS_WEB_OUT must be set');
const { chromium } = createRequire(join(nodeDir, 'package.json'))('playwright-core');

const timeout = 60000;
// The phones of the list, CSS size @ device pixel ratio, and the game's screen each gives.
const phones = [
  { width: 640, height: 360, ratio: 4, screen: [2135, 1201] },
  { width: 667, height: 375, ratio: 2, screen: [1282, 721] },
  { width: 740, height: 360, ratio: 3, screen: [1482, 721] },
  { width: 780, height: 360, ratio: 3, screen: [1562, 721] },
  { width: 844, height: 390, ratio: 3, screen: [1560, 721] },
  { width: 896, height: 414, ratio: 2, screen: [1560, 721] },
  { width: 915, height: 412, ratio: 2.625, screen: [1601, 721] },
  { width: 1024, height: 768, ratio: 2, screen: [1601, 1201] },
  { width: 1280, height: 800, ratio: 2, screen: [1922, 1201] },
  // 640 lines: the medium class scaled down, not 320 lines blown up twice; its smallest text,
  // 28 pixels, is 12.4 CSS px there.
  { width: 568, height: 320, ratio: 2, screen: [1280, 721] },
];
const languages = [
  { locale: 'en-US', newGame: 'NEW GAME', won: 'CONGRATULATIONS!' },
  { locale: 'pt-BR', newGame: 'NOVO JOGO', won: 'PARABÉNS!' },
];
// What a phone player can read and hit, in CSS pixels; the smallest text against the height
// the player sees; the most pixels the game may draw per device pixel.
const minTextPx = 12;
const minTextShare = 0.022;
const maxOverdraw = 1.25;
const minCaptionPx = 14;
const minHitPx = 44;

let server;
let url;
let browser;
const errors = [];
const figures = [];

function phoneContext(phone, extra = {}) {
  return browser.newContext({
    viewport: { width: phone.width, height: phone.height },
    deviceScaleFactor: phone.ratio,
    isMobile: true,
    hasTouch: true,
    locale: 'en-US',
    ...extra,
  });
}

function figure(line) {
  console.log(line);
  figures.push(line);
}

// ---- one page of the game --------------------------------------------------------------

class GamePage {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.logs = [];
    page.on('pageerror', (error) => errors.push(error.message));
    page.on('console', (message) => { this.logs.push({ type: message.type(), text: message.text() }); if (process.env.SHOW) console.log(message.text()); });
  }

  static async open(context, { goto = true } = {}) {
    const page = await context.newPage();
    const game = new GamePage(page, await context.newCDPSession(page));
    if (goto) await game.load();
    return game;
  }

  async load() {
    await this.page.goto(url);
    await this.waitForStart();
  }

  async waitForStart() {
    await this.page.waitForFunction(() => (window.rungs?.texts() || []).length > 0, null, { timeout });
  }

  texts() {
    return this.page.evaluate(() => window.rungs.texts() || []);
  }

  async waitForText(text, style) {
    await this.page.waitForFunction(
      ([wanted, wantedStyle]) => (window.rungs?.texts() || []).some(
        (t) => (t.text === wanted || (wanted.endsWith('*') && t.text.startsWith(wanted.slice(0, -1)))) &&
          (!wantedStyle || t.style === wantedStyle)),
      [text, style], { timeout, polling: 50 });
  }

  async waitForNoText(text) {
    await this.page.waitForFunction(
      (wanted) => !(window.rungs?.texts() || []).some((t) => t.text === wanted),
      text, { timeout, polling: 50 });
  }

  layout() {
    return this.page.evaluate(() => window.rungs.layout());
  }

  frames() {
    return this.page.evaluate(() => window.rungs.frames());
  }

  // CSS pixels per game pixel, and the canvas's place on the page.
  async scale() {
    return this.page.evaluate(() => {
      const box = canvas.getBoundingClientRect();
      return { factor: box.width / canvas.width, left: box.left, top: box.top, box: box.toJSON() };
    });
  }

  async pointOf(path, fx = 0.5, fy = 0.5) {
    const rect = (await this.layout())[path];
    assert.ok(rect, `the layout has no rectangle ${path}`);
    const s = await this.scale();
    return {
      x: s.left + (rect.screenLeft + fx * rect.width) * s.factor,
      y: s.top + (rect.screenTop + fy * rect.height) * s.factor,
    };
  }

  async tap(path) {
    const p = await this.pointOf(path);
    await this.page.touchscreen.tap(p.x, p.y);
  }

  // Taps, then waits until the screen shows other texts.
  async tapAndWait(path) {
    const before = JSON.stringify(await this.texts());
    await this.tap(path);
    await this.page.waitForFunction((old) => JSON.stringify(window.rungs.texts()) !== old, before, { timeout });
    await this.page.waitForTimeout(100);
  }

  async back() {
    await this.page.evaluate(() => history.back());
  }

  async drag(from, to, steps = 8) {
    const touch = (type, points) => this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    await touch('touchStart', [{ x: from.x, y: from.y }]);
    for (let i = 1; i <= steps; ++i) {
      await this.page.waitForTimeout(20);
      const t = i / steps;
      await touch('touchMove', [{ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t }]);
    }
    await this.page.waitForTimeout(20);
    await touch('touchEnd', []);
  }

  async storedValues() {
    const text = await this.page.evaluate(() => localStorage.getItem('rungs.store'));
    assert.ok(text, 'nothing stored under rungs.store');
    const values = {};
    for (const line of text.split('\n').slice(1)) {
      const [, key, value] = line.split(' ');
      if (key !== undefined) values[key] = Number(value);
    }
    return values;
  }

  // The store as the game holds it, saved or not.
  heldValues() {
    return this.page.evaluate(() => window.rungs.store());
  }

  // Draws the rungs that win the level on the board, and waits for each to show.
  async drawWinningRungs() {
    const stored = await this.heldValues();
    const heads = [0, 1, 2, 3].map((c) => stored[`${c}Head`]);
    const bodies = [0, 1, 2, 3].map((c) => stored[`${c}Body`]);
    const swaps = winningSwaps(heads, bodies);
    for (const [k, column] of swaps.entries()) {
      const fy = 0.15 + (0.7 * (k + 1)) / (swaps.length + 1);
      const from = await this.pointOf(`gameplay.lineDrawnHeader[${column}].line`, 0.5, fy);
      const to = await this.pointOf(`gameplay.lineDrawnHeader[${column + 1}].line`, 0.5, fy);
      await this.drag(from, to);
      await this.page.waitForTimeout(150);
    }
    return swaps.length;
  }

  async screenshot(name) {
    await this.page.screenshot({ path: join(out, name) });
  }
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

// ---- what a phone player can read and hit -----------------------------------------------

// The faults of the current screen: texts smaller than a phone can show, texts that do not
// fit their rectangle or leave the screen, tappable controls under a thumb's size.
async function screenFaults(game, where) {
  const [texts, s] = [await game.texts(), await game.scale()];
  const [width, height] = await game.page.evaluate(() => [canvas.width, canvas.height]);
  const faults = [];
  const css = (px) => px * s.factor;
  let smallest = Infinity;
  for (const t of texts) {
    const label = `${where}: "${t.text.slice(0, 40).replace(/\n/g, '\\n')}" (${t.style})`;
    if (!(t.fontSize > 0)) {
      faults.push(`${label}: no font`);
      continue;
    }
    // Empty or blank texts draw nothing to read.
    if (!t.text.trim()) continue;
    const caption = /button/i.test(t.style);
    const least = caption ? minCaptionPx : minTextPx;
    smallest = Math.min(smallest, css(t.fontSize));
    if (css(t.fontSize) < least - 1e-6) {
      faults.push(`${label}: ${css(t.fontSize).toFixed(1)} CSS px, under ${least}`);
    }
    if (t.textWidth > t.innerWidth + 0.5 || t.textHeight > t.innerHeight + 0.5) {
      faults.push(`${label}: ${t.textWidth}x${t.textHeight} px of text in ${t.innerWidth}x${t.innerHeight}`);
    }
    if (t.x < -0.5 || t.y < -0.5 || t.x + t.width > width + 0.5 || t.y + t.height > height + 0.5) {
      faults.push(`${label}: ${t.x},${t.y} ${t.width}x${t.height} leaves the ${width}x${height} screen`);
    }
  }
  return { faults, smallest };
}

// Every tappable control of the game (every named button rectangle; the main menu's title only
// shows a caption) against a thumb's size.
async function hitAreaFaults(game, where) {
  const [layout, s] = [await game.layout(), await game.scale()];
  const css = (px) => px * s.factor;
  const faults = [];
  for (const [path, r] of Object.entries(layout)) {
    if (!/button/i.test(path) || path === 'mainMenu.titleButton') continue;
    if (css(r.width) < minHitPx - 1e-6 || css(r.height) < minHitPx - 1e-6) {
      faults.push(`${where}: ${path} ${css(r.width).toFixed(1)}x${css(r.height).toFixed(1)} CSS px, under ${minHitPx}x${minHitPx}`);
    }
  }
  return faults;
}

// The storage note shown over the current screen, as a refused save shows it: it must be
// readable and hide no text, no control and no part of the board (the rectangles mapped from
// the game's pixels to CSS px through the canvas), and once it goes the canvas is back as it
// was. The page's own rectangles: the note's and the canvas's, CSS px.
function noteBoxes(game) {
  return game.page.evaluate(() => {
    const note = document.getElementById('storage-note');
    const text = document.getElementById('storage-note-text');
    return {
      shown: !note.hidden,
      text: text.textContent,
      note: note.getBoundingClientRect().toJSON(),
      canvas: canvas.getBoundingClientRect().toJSON(),
      fontSize: parseFloat(getComputedStyle(note).fontSize),
      viewport: [innerWidth, innerHeight],
    };
  });
}

// What the note must keep clear of, in game pixels: every text drawn, every control of the
// layout (shown or not: stricter than needed), and the board (the columns with their heads and
// bodies) while it shows. The main menu's title only shows a caption.
async function gameRectangles(game) {
  const [texts, layout] = [await game.texts(), await game.layout()];
  const boxes = texts.filter((t) => t.text.trim()).map((t) => ({
    name: `"${t.text.slice(0, 30).replace(/\n/g, '\\n')}"`, left: t.x, top: t.y, width: t.width, height: t.height,
  }));
  for (const [path, r] of Object.entries(layout)) {
    if (/button/i.test(path) && path !== 'mainMenu.titleButton') boxes.push({ name: path, left: r.screenLeft, top: r.screenTop, width: r.width, height: r.height });
  }
  if (texts.some((t) => t.style === 'Level')) {
    const board = Object.entries(layout).filter(([path]) => path.startsWith('gameplay.lineDrawnHeader['));
    const left = Math.min(...board.map(([, r]) => r.screenLeft));
    const top = Math.min(...board.map(([, r]) => r.screenTop));
    const right = Math.max(...board.map(([, r]) => r.screenLeft + r.width));
    const bottom = Math.max(...board.map(([, r]) => r.screenTop + r.height));
    boxes.push({ name: 'the board', left, top, width: right - left, height: bottom - top });
  }
  return boxes;
}

function overlaps(a, b) {
  return a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
}

// The least share of its height the canvas kept under a note, since the last reset.
let noteShare = 1;

async function noteFaults(game, language, where, shot) {
  const faults = [];
  const before = await noteBoxes(game);
  await game.page.evaluate(() => Module.onSaving(false));
  await game.page.waitForTimeout(80);
  const shown = await noteBoxes(game);
  if (!shown.shown || shown.text !== noteTexts[language.locale].cannotSave) {
    faults.push(`${where}: no note shown (${shown.text})`);
  }
  if (shown.fontSize < minTextPx) faults.push(`${where}: the note at ${shown.fontSize} CSS px`);
  const n = shown.note;
  if (n.left < -0.5 || n.top < -0.5 || n.right > shown.viewport[0] + 0.5 || n.bottom > shown.viewport[1] + 0.5) {
    faults.push(`${where}: the note ${JSON.stringify(n)} leaves the page`);
  }
  const [width, height] = await game.page.evaluate(() => [canvas.width, canvas.height]);
  const c = shown.canvas;
  const factor = c.width / width;
  if (Math.abs(c.height / height - factor) > 0.01 * factor) faults.push(`${where}: the canvas lost its shape under the note`);
  for (const box of await gameRectangles(game)) {
    const css = {
      left: c.left + box.left * factor, top: c.top + box.top * factor,
      right: c.left + (box.left + box.width) * factor, bottom: c.top + (box.top + box.height) * factor,
    };
    if (overlaps(n, css)) faults.push(`${where}: the note covers ${box.name}`);
  }
  if (shot) await game.screenshot(shot);
  noteShare = Math.min(noteShare, c.height / before.canvas.height);
  await game.page.evaluate(() => Module.onSaving(true));
  await game.page.waitForTimeout(80);
  const after = await noteBoxes(game);
  if (after.shown) faults.push(`${where}: the note stays after a save landed`);
  if (JSON.stringify(after.canvas) !== JSON.stringify(before.canvas)) {
    faults.push(`${where}: the canvas ${JSON.stringify(after.canvas)} after the note, ${JSON.stringify(before.canvas)} before`);
  }
  return faults;
}

// ---- set-up ------------------------------------------------------------------------------

before(async () => {
  mkdirSync(out, { recursive: true });
  server = await serve(site, '127.0.0.1', 0);
  url = server.url;
  browser = await chromium.launch({
    executablePath: chromiumPath,
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
});

after(async () => {
  await browser?.close();
  server?.server.close();
  if (figures.length) {
    appendFileSync(join(out, 'figures.txt'), figures.join('\n') + '\n');
  }
});

// ---- the site ----------------------------------------------------------------------------

test('the site: hashed names, a small download, its compressed copies, a manifest with its icons', () => {
  let total = 0;
  const all = readdirSync(site);
  const names = all.filter((file) => !/\.(gz|br)$/.test(file));
  for (const file of names) {
    const bytes = readFileSync(join(site, file));
    const packed = /\.(png|webp)$/.test(file);
    total += packed ? bytes.length : gzipSync(bytes, { level: 9 }).length;
    for (const [suffix, unpack] of [['.gz', gunzipSync], ['.br', brotliDecompressSync]]) {
      if (packed) {
        assert.ok(!all.includes(file + suffix), `${file}${suffix}: a copy of a compressed file`);
      } else {
        assert.ok(all.includes(file + suffix), `${file} has no ${suffix} copy`);
        assert.ok(unpack(readFileSync(join(site, file + suffix))).equals(bytes), `${file}${suffix} is not ${file}`);
      }
    }
    const hashed = /\.([0-9a-f]{12})\.[a-z]+$/.exec(file);
    if (hashed) {
      assert.equal(createHash('sha256').update(bytes).digest('hex').slice(0, 12), hashed[1], file);
    } else {
      assert.ok(['index.html', 'sw.js', 'manifest.webmanifest'].includes(file), `${file} has no hash`);
    }
  }
  figure(`download: ${(total / 1e6).toFixed(2)} MB gzipped`);
  // PNG and WebP are counted as they are (gzip cannot shrink them), the rest as a host sends
  // it gzipped.
  assert.ok(total <= 1.2e6, `${total} bytes, more than 1.2 MB`);
  const worker = readFileSync(join(site, 'sw.js'), 'utf8');
  for (const file of names) {
    if (file === 'index.html' || file === 'sw.js') continue;
    assert.ok(worker.includes(`"${file}"`), `the service worker does not keep ${file}`);
  }
});

// ---- install and offline ------------------------------------------------------------------

let installed;  // the phone of the install steps: context and game page

test('the manifest is read without errors and the service worker is active', async () => {
  const context = await phoneContext(phones[4]);
  const game = await GamePage.open(context);
  installed = { context, game };
  const manifest = await game.cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  const data = JSON.parse(manifest.data);
  assert.equal(data.name, 'Rungs');
  assert.ok(data.short_name);
  assert.ok(['fullscreen', 'standalone'].includes(data.display));
  assert.equal(data.orientation, 'landscape');
  assert.ok(data.theme_color && data.background_color);
  const icons = data.icons.map((icon) => `${icon.sizes} ${icon.purpose}`);
  for (const wanted of ['192x192 any', '512x512 any', '512x512 maskable']) {
    assert.ok(icons.includes(wanted), `no icon ${wanted}: ${icons}`);
  }
  for (const icon of data.icons) {
    const response = await game.page.request.get(new URL(icon.src, url).href);
    assert.equal(response.status(), 200, icon.src);
    const png = await response.body();
    const [w, h] = [png.readUInt32BE(16), png.readUInt32BE(20)];
    assert.equal(`${w}x${h}`, icon.sizes, icon.src);
  }
  const state = await game.page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    for (let i = 0; i < 200 && !navigator.serviceWorker.controller; ++i) {
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    return {
      active: registration.active?.state,
      controlled: !!navigator.serviceWorker.controller,
      caches: await caches.keys(),
    };
  });
  assert.equal(state.active, 'activated');
  assert.equal(state.controlled, true);
  assert.equal(state.caches.length, 1);
  await game.screenshot('01-installed-menu.png');
});

test('offline, a reload reaches the main menu and a level can be won', async () => {
  const { context, game } = installed;
  server.refuse(true);
  await context.setOffline(true);
  try {
    await game.page.reload();
    await game.waitForText('NEW GAME');
    // Both parts of the assets are kept.
    await game.page.waitForFunction(() => window.rungs.restArrived(), null, { timeout });
    await game.tap('mainMenu.newGameButton');
    await game.waitForText('1', 'Level');
    await game.drawWinningRungs();
    await game.tap('gameplay.playButton');
    await game.waitForText('CONGRATULATIONS!*');
    await game.screenshot('02-offline-victory.png');
    await game.tap('messageBox.button');
    await game.waitForText('2', 'Level');
    const stored = await game.storedValues();
    assert.equal(stored.credits, 110);
  } finally {
    await context.setOffline(false);
    server.refuse(false);
  }
});

// The rebuilt site is served from here on and the worker asked to update; its cache is
// checked near the end, so the new worker's install never holds up the steps between.
let rebuiltCache;

test('a rebuilt site: the worker is asked to update', async () => {
  const { game } = installed;
  const rebuilt = join(out, 'rebuilt');
  const built = join(out, 'rebuilt-build');
  rmSync(rebuilt, { recursive: true, force: true });
  rmSync(built, { recursive: true, force: true });
  mkdirSync(built, { recursive: true });
  // The same build with one byte more in the code: every hash that follows it changes.
  const originals = readdirSync(site);
  for (const name of ['rungs.js', 'rungs.wasm', 'rungs.data', 'rungs-rest.data']) {
    const [stem, ext] = name.split('.');
    const pattern = new RegExp(`^${stem}\\.[0-9a-f]{12}\\.${ext}$`);
    cpSync(join(site, originals.find((f) => pattern.test(f))), join(built, name));
  }
  appendFileSync(join(built, 'rungs.js'), '\n// rebuilt\n');
  execFileSync('/usr/bin/python3', [join(source, 'tools/web/make_site.py'), built,
    join(source, 'src/platform/web'), join(source, 'assets/icons'), rebuilt]);
  rebuiltCache = /const CACHE_NAME = "([^"]+)"/.exec(readFileSync(join(rebuilt, 'sw.js'), 'utf8'))[1];
  const before = await game.page.evaluate(() => caches.keys());
  assert.notDeepEqual(before, [rebuiltCache]);
  // The rebuilt site differs by a comment: every later step may play it as well.
  server.setRoot(rebuilt);
  await game.page.evaluate(() => {
    navigator.serviceWorker.getRegistration().then((registration) => registration.update());
  });
  await setHidden(game, true);
});

// ---- loading and serving ------------------------------------------------------------------

test('a slow connection shows the share of bytes received, then the menu', async () => {
  const context = await phoneContext(phones[4], { serviceWorkers: 'block' });
  await context.addInitScript(() => {
    window.progressSeen = [];
    new MutationObserver(() => {
      const bar = document.querySelector('[role=progressbar]');
      if (bar) window.progressSeen.push([performance.now(), Number(bar.getAttribute('aria-valuenow'))]);
    }).observe(document, { subtree: true, attributes: true, attributeFilter: ['aria-valuenow'] });
  });
  const game = await GamePage.open(context, { goto: false });
  // About 3 s for the whole download.
  await game.cdp.send('Network.enable');
  await game.cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: 80, downloadThroughput: 500 * 1024, uploadThroughput: 100 * 1024,
  });
  await game.page.goto(url);
  const painted = await game.page.evaluate(() => {
    const bar = document.querySelector('[role=progressbar]');
    const style = getComputedStyle(document.getElementById('loading'));
    const first = performance.getEntriesByType('paint').find((e) => e.name === 'first-contentful-paint');
    return { shown: !!bar && style.display !== 'none', firstPaint: first ? first.startTime : null };
  });
  assert.ok(painted.shown, 'no progress bar on the first screen');
  await game.page.waitForTimeout(1000);
  await game.screenshot('03-loading.png');
  await game.waitForText('NEW GAME');
  const seen = await game.page.evaluate(() => window.progressSeen);
  const values = seen.map(([, v]) => v);
  assert.ok(values.some((v) => v > 0 && v < 100), `no progress between 0 and 100: ${values}`);
  assert.equal(values[values.length - 1], 100);
  for (let i = 1; i < values.length; ++i) assert.ok(values[i] >= values[i - 1], `progress went back: ${values}`);
  figure(`loading at 500 KB/s: progress bar painted at ${painted.firstPaint?.toFixed(0)} ms, ` +
    `${values.length} steps, menu after ${(seen[seen.length - 1][0] / 1000).toFixed(1)} s`);
  await game.cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1,
  });
  await game.page.waitForFunction(() => window.rungs.restArrived(), null, { timeout });

  // A reload over the same server: validators and long caching leave almost nothing to send.
  let bytes = 0;
  const statuses = [];
  game.cdp.on('Network.responseReceived', (e) => statuses.push(`${e.response.status} ${e.response.url.replace(url, '')}`));
  game.cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
  await game.page.reload();
  await game.waitForText('NEW GAME');
  await game.page.waitForFunction(() => window.rungs.restArrived(), null, { timeout });
  await game.page.waitForTimeout(300);
  figure(`reload over make serve-web: ${bytes} bytes transferred (${statuses.join(', ')})`);
  assert.ok(bytes < 20000, `${bytes} bytes on a reload`);
  await context.close();
});

// The rest of the assets held back on a slow connection: the game starts on the first part,
// and the main menu, every screen one tap from it and the first level draw every picture
// they show; once the rest comes, the later screens do too.
test('the rest of the assets held back: the menu and every screen one tap away are whole', async () => {
  const context = await phoneContext(phones[4], { serviceWorkers: 'block' });
  const game = await GamePage.open(context, { goto: false });
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  let asked = 0;
  await game.page.route(/rungs-rest\.[0-9a-f]{12}\.data$/, async (route) => {
    asked += 1;
    await held;
    await route.continue();
  });
  await game.cdp.send('Network.enable');
  await game.cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: 150, downloadThroughput: 200 * 1024, uploadThroughput: 100 * 1024,
  });
  const started = Date.now();
  await game.page.goto(url);
  await game.waitForText('NEW GAME');
  const menuAfter = (Date.now() - started) / 1000;
  const whole = async (where) => {
    await game.page.waitForTimeout(200);
    const frames = await game.frames();
    assert.equal(frames.drawsOfPicturesComing, 0, `${where} drew a picture still coming`);
    assert.ok(frames.filesComing > 0, `${where}: nothing is coming any more`);
    assert.equal(await game.page.evaluate(() => window.rungs.restArrived()), false);
  };
  await whole('the main menu');
  assert.equal(asked, 1, 'the rest was not asked for');
  await game.screenshot('03-first-part-menu.png');
  for (const [button, close] of [['mainMenu.packageButton', null], ['mainMenu.optionsButton', null],
    ['help.helpButton', 'help.closeButton']]) {
    await game.tapAndWait(button);
    await whole(button);
    if (button === 'mainMenu.packageButton') {
      // Every package's characters, a tap on its tab away.
      for (let i = 1; i < 5; ++i) {
        await game.tap(`packageMenu.package[${i}].button`);
        await whole(`the shop's package ${i + 1}`);
      }
    }
    if (close) {
      await game.tapAndWait(close);
    } else {
      await game.page.evaluate(() => Module._rungs_web_back());
    }
    await game.waitForText('NEW GAME');
  }
  // The first level, won, and its result.
  await game.tapAndWait('mainMenu.newGameButton');
  await game.waitForText('1', 'Level');
  await whole('the board');
  await game.screenshot('03-first-part-board.png');
  await game.drawWinningRungs();
  await game.tap('gameplay.playButton');
  await game.waitForText('CONGRATULATIONS!*');
  await whole('the first level won');

  // The rest, at the same speed: how long it takes from the moment it is let go.
  const releasedAt = Date.now();
  release();
  await game.page.waitForFunction(() => window.rungs.restArrived(), null, { timeout });
  const restAfter = (Date.now() - releasedAt) / 1000;
  const frames = await game.frames();
  assert.equal(frames.filesComing, 0);
  const missedBefore = frames.drawsOfPicturesComing;
  await game.tap('messageBox.button');
  await game.waitForText('2', 'Level');
  await game.page.evaluate(() => Module._rungs_web_back());
  await game.page.waitForTimeout(300);
  await game.tapAndWait('messageDialog.button[0]');
  await game.waitForText('NEW GAME');
  await game.tapAndWait('mainMenu.packageButton');
  await game.screenshot('03-rest-shop.png');
  assert.equal((await game.frames()).drawsOfPicturesComing, missedBefore);
  figure(`at 200 KB/s and 150 ms: the main menu after ${menuAfter.toFixed(1)} s on the first part, ` +
    `the rest in ${restAfter.toFixed(1)} s more`);
  const errorsSeen = game.logs.filter((l) => l.type === 'error');
  assert.deepEqual(errorsSeen, []);
  await context.close();
});

// The mean difference of two pictures, 0 to 255 a channel, once both are drawn at a size
// where the poster's compression no longer shows.
function pictureDifference(page, first, second) {
  return page.evaluate(async ([a, b]) => {
    const load = (src) => new Promise((resolve, reject) => {
      const image = new Image();
      image.onload = () => resolve(image);
      image.onerror = () => reject(new Error(`${src.slice(0, 60)} cannot be drawn`));
      image.src = src;
    });
    const [w, h] = [260, 120];
    const pixels = (image) => {
      const context = new OffscreenCanvas(w, h).getContext('2d');
      context.imageSmoothingQuality = 'high';
      context.drawImage(image, 0, 0, w, h);
      return context.getImageData(0, 0, w, h).data;
    };
    const [p, q] = (await Promise.all([load(a), load(b)])).map(pixels);
    let sum = 0;
    for (let i = 0; i < p.length; i += 4) for (let k = 0; k < 3; ++k) sum += Math.abs(p[i + k] - q[i + k]);
    return sum / (w * h * 3);
  }, [first, second]);
}

test('the poster: the opening screen in the page\'s language, its largest paint, gone at the game\'s first frame', async () => {
  const posters = {};
  for (const language of languages) {
    const context = await phoneContext(phones[4], { locale: language.locale, serviceWorkers: 'block' });
    await context.addInitScript(() => {
      window.paints = [];
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) window.paints.push(entry.element?.id || entry.url || '?');
      }).observe({ type: 'largest-contentful-paint', buffered: true });
    });
    const game = await GamePage.open(context, { goto: false });
    await game.page.goto(url);
    const poster = await game.page.evaluate(() => new URL(document.getElementById('poster').src).pathname.slice(1));
    assert.match(poster, new RegExp(`^poster-${language.locale.slice(0, 2)}\\.`), 'the poster of another language');
    await game.waitForText(language.newGame);
    await game.page.waitForFunction(() => document.getElementById('poster').hidden, null, { timeout });
    await game.page.waitForTimeout(300);
    const paints = await game.page.evaluate(() => window.paints);
    assert.equal(paints.at(-1), 'poster', `the largest paints: ${paints}`);
    const box = (await game.scale()).box;
    const shot = await game.page.screenshot({
      path: join(out, `04-first-screen-${language.locale}.png`), clip: { x: box.x, y: box.y, width: box.width, height: box.height },
    });
    const drawn = `data:image/png;base64,${shot.toString('base64')}`;
    posters[language.locale] = { game, context, drawn, poster: new URL(poster, url).href };
  }
  const { game } = posters['en-US'];
  for (const [locale, { drawn, poster }] of Object.entries(posters)) {
    const difference = await pictureDifference(game.page, drawn, poster);
    figure(`poster ${locale}: ${difference.toFixed(1)} of 255 from the game's first screen`);
    assert.ok(difference < 7, `the ${locale} poster is ${difference.toFixed(1)} of 255 from the game's first screen: make web-posters`);
  }
  const other = await pictureDifference(game.page, posters['en-US'].drawn, posters['pt-BR'].poster);
  figure(`poster pt-BR against the en-US screen: ${other.toFixed(1)} of 255`);
  for (const { context } of Object.values(posters)) await context.close();
});

// ---- every phone, both languages ------------------------------------------------------------

// The storage note over every screen of every phone in both languages with
// RUNGS_SCREEN_MATRIX=all; else in one language a phone, the two taking turns down the list.
const everyNote = process.env.RUNGS_SCREEN_MATRIX === 'all';

// Every screen a player meets, read and measured, then with the storage note when `withNote`;
// returns the faults.
async function walkScreens(game, language, tag, withNote) {
  const faults = [];
  let smallest = Infinity;
  const check = async (where, shot) => {
    await game.page.waitForTimeout(120);
    const result = await screenFaults(game, `${tag} ${where}`);
    faults.push(...result.faults);
    smallest = Math.min(smallest, result.smallest);
    if (shot) await game.screenshot(`${tag}-${where}.png`);
    if (withNote) {
      faults.push(...(await noteFaults(game, language, `${tag} ${where}`, shot && `${tag}-${where}-note.png`)));
    }
  };
  const openHelp = async (where) => {
    await game.tapAndWait('help.helpButton');
    await check(`${where}-help`, true);
    await game.tapAndWait('help.closeButton');
  };
  await game.waitForText(language.newGame);
  faults.push(...(await hitAreaFaults(game, tag)));
  await check('menu', true);
  await openHelp('menu');
  await game.tapAndWait('mainMenu.optionsButton');
  await check('options', true);
  await openHelp('options');
  await game.page.evaluate(() => Module._rungs_web_back());
  await game.waitForText(language.newGame);
  await game.tapAndWait('mainMenu.packageButton');
  await check('shop', true);
  await openHelp('shop');
  await game.tapAndWait('packageMenu.package[1].button');
  await check('shop-unlocked', true);
  await game.tapAndWait('packageMenu.buyButton');
  await check('buy-question', true);
  await game.tapAndWait('messageDialog.button[1]');
  await game.page.evaluate(() => Module._rungs_web_back());
  await game.waitForText(language.newGame);
  await game.tapAndWait('mainMenu.newGameButton');
  await check('board', true);
  await openHelp('board');
  await game.page.evaluate(() => Module._rungs_web_back());
  await game.page.waitForTimeout(300);
  await check('pause-question', true);
  // Staying, then PLAY with no rungs: the window that ends the level.
  await game.tapAndWait('messageDialog.button[1]');
  await game.tap('gameplay.playButton');
  await game.page.waitForFunction(
    () => (window.rungs.texts() || []).some((t) => t.style === 'Message' && !/\?/.test(t.text)), null, { timeout });
  await check('result', true);
  // Again, with the rungs that win it: the victory's window.
  await game.tapAndWait('messageDialog.resultButton[1]');
  await game.waitForText('1', 'Level');
  await game.drawWinningRungs();
  await game.tap('gameplay.playButton');
  await game.waitForText(`${language.won}*`);
  await check('victory', true);
  return { faults: [...new Set(faults)], smallest };
}

for (const [place, phone] of phones.entries()) {
  test(`${phone.width}x${phone.height} @${phone.ratio}: the screen for the font classes; every text readable and in place, every control big enough, a storage note over none of them, in both languages`, async () => {
    const all = [];
    for (const [which, language] of languages.entries()) {
      const withNote = everyNote || which === place % languages.length;
      const context = await phoneContext(phone, { locale: language.locale });
      // A player with coins and one package on sale: the shop shows price and BUY. The storage
      // is kept, so that the note a refusal brings shows only where the walk shows it.
      await context.addInitScript(() => {
        Object.defineProperty(navigator.storage, 'persisted', { value: async () => true });
        if (!localStorage.getItem('rungs.store')) {
          localStorage.setItem('rungs.store', 'rungs-store 1\nint credits 999\nint package1 1\n');
        }
      });
      const game = await GamePage.open(context);
      const size = await game.page.evaluate(() => [canvas.width, canvas.height]);
      assert.deepEqual(size, phone.screen, 'the game screen');
      const lines = phone.height * phone.ratio;
      assert.ok(size[1] <= maxOverdraw * lines, `${size[1]} lines drawn for ${lines} on the device`);
      const tag = `${phone.width}x${phone.height}@${phone.ratio}-${language.locale}`;
      noteShare = 1;
      const { faults, smallest } = await walkScreens(game, language, tag, withNote);
      const share = smallest / phone.height;
      const underNote = withNote
        ? `; ${(smallest * noteShare).toFixed(1)} under a storage note, the game at ${(noteShare * 100).toFixed(1)} % of its height`
        : '';
      figure(`${tag}: screen ${size.join('x')}, smallest text ${smallest.toFixed(1)} CSS px ` +
        `(${(share * 100).toFixed(1)} % of the height${underNote}), ${faults.length} faults`);
      if (share < minTextShare) faults.push(`${tag}: the smallest text is ${(share * 100).toFixed(2)} % of the height`);
      all.push(...faults);
      await context.close();
    }
    assert.deepEqual(all, []);
  });
}

// The page's rule at the class edges, as CSS height @ ratio -> the game's lines.
const screenRuleCases = [
  [360, 1.5, 360], [384, 1.5, 384], [577, 1, 721], [320, 2, 721], [360, 2, 721], [720, 1, 721],
  [721, 1, 721], [400, 2.4, 721], [480, 2, 721], [600, 2, 721], [601, 2, 1201], [800, 1.5, 800],
  [1300, 1, 1300], [800, 0.5, 400],
];

test('the game\'s screen: the highest class the device has lines for, 721 from 577 lines, never over 1.25 times the lines', async () => {
  const context = await phoneContext(phones[4]);
  const game = await GamePage.open(context);
  const got = await game.page.evaluate((cases) => cases.map(([h, ratio]) => window.rungs.screenFor(2 * h, h, ratio)), screenRuleCases);
  for (const [i, [h, ratio, lines]] of screenRuleCases.entries()) {
    assert.equal(got[i].height, lines, `${h} CSS px @${ratio}`);
    assert.equal(got[i].width, Math.round(2 * lines), `${h} CSS px @${ratio}: the shape`);
    assert.ok(got[i].height <= maxOverdraw * Math.max(h * ratio, 1), `${h} CSS px @${ratio}: ${got[i].height} lines`);
  }
  await context.close();
});

test('safe areas: nothing but the page background lies in an inset', async () => {
  const phone = phones[4];
  const context = await phoneContext(phone);
  const game = await GamePage.open(context, { goto: false });
  await game.cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 0, left: 47, right: 47, bottom: 21 } });
  await game.load();
  const s = await game.scale();
  assert.ok(s.box.left >= 47 - 0.5 && s.box.right <= phone.width - 47 + 0.5, JSON.stringify(s.box));
  assert.ok(s.box.top >= -0.5 && s.box.bottom <= phone.height - 21 + 0.5, JSON.stringify(s.box));
  const size = await game.page.evaluate(() => [canvas.width, canvas.height]);
  // 750x369 CSS px: the 721 class at 3 device pixels per CSS pixel.
  assert.deepEqual(size, [Math.round(750 * 721 / 369), 721]);
  const { faults } = await screenFaults(game, 'insets menu');
  await game.screenshot('10-safe-areas.png');
  // A storage note keeps inside the insets too, clear of the game.
  await game.page.evaluate(() => Module.onSaving(false));
  const note = (await noteBoxes(game)).note;
  await game.page.evaluate(() => Module.onSaving(true));
  assert.ok(note.left >= 47 - 0.5 && note.right <= phone.width - 47 + 0.5, JSON.stringify(note));
  const noteProblems = await noteFaults(game, languages[0], 'insets menu', '10-safe-areas-note.png');
  await context.close();
  // What lies on the screen lies inside the insets; sizes are the phone tests' part.
  assert.deepEqual(faults.filter((f) => /leaves the/.test(f)), []);
  assert.deepEqual(noteProblems, []);
});

// ---- the browser's storage ------------------------------------------------------------------

const noteTexts = {
  'en-US': {
    cannotSave: 'Progress cannot be kept on this device until space is freed.',
    mayClear: 'This browser may clear the game\'s progress when space runs short.',
  },
  'pt-BR': {
    cannotSave: 'O progresso não pode ser guardado neste aparelho até que haja espaço livre.',
    mayClear: 'Este navegador pode apagar o progresso do jogo quando faltar espaço.',
  },
};

// Another page of the same site takes every character localStorage has room for (and gives it
// back with `free`); the game's page is in front again after each.
async function otherPageOfTheSite(context, work) {
  const front = context.pages().at(-1);
  const other = await context.newPage();
  await other.goto(new URL('manifest.webmanifest', url).href);
  const answer = await other.evaluate(work);
  await other.close();
  await front?.bringToFront();
  return answer;
}

async function fillStorage(context) {
  const filled = await otherPageOfTheSite(context, () => {
    let total = 0;
    const big = 'x'.repeat(1 << 20);
    for (const size of [1 << 20, 1 << 16, 1 << 12, 1 << 8, 16, 1]) {
      for (let i = 0; ; ++i) {
        try {
          localStorage.setItem(`filler-${size}-${i}`, big.slice(0, size));
          total += size;
        } catch {
          break;
        }
      }
    }
    return total;
  });
  assert.ok(filled > 1e6, `only ${filled} characters went into localStorage`);
  return {
    free: () => otherPageOfTheSite(context, () => {
      for (const key of Object.keys(localStorage)) if (key.startsWith('filler-')) localStorage.removeItem(key);
    }),
  };
}

// The note's text when it shows, or null; its middle; and whether it stands clear of the
// canvas (so that it covers nothing of the game).
function storageNote(game) {
  return game.page.evaluate(() => {
    const note = document.getElementById('storage-note');
    if (note.hidden) return null;
    const box = note.getBoundingClientRect();
    const game = canvas.getBoundingClientRect();
    const middle = { x: box.left + box.width / 2, y: box.top + box.height / 2 };
    const clearOfGame = box.bottom <= game.top + 0.5 || box.top >= game.bottom - 0.5 ||
      box.right <= game.left + 0.5 || box.left >= game.right - 0.5;
    return { text: document.getElementById('storage-note-text').textContent, middle, clearOfGame };
  });
}

// A touch on the note takes it away.
async function tapNote(game) {
  const note = await storageNote(game);
  assert.ok(note, 'no note to tap');
  assert.ok(note.clearOfGame, 'the note lies over the game');
  await game.page.touchscreen.tap(note.middle.x, note.middle.y);
  assert.equal(await storageNote(game), null, 'the note stays after a touch on it');
}

async function waitForNote(game, text) {
  await game.page.waitForFunction((wanted) => {
    const note = document.getElementById('storage-note');
    return wanted === null ? note.hidden
      : !note.hidden && document.getElementById('storage-note-text').textContent === wanted;
  }, text, { timeout, polling: 50 });
}

function savedText(game) {
  return game.page.evaluate(() => localStorage.getItem('rungs.store'));
}

// Where the first refused save comes, and which save lands once space is freed: the game's
// own (leaving the options) or the page's (the page hidden, as before it is closed).
const fullStorageCases = [
  { name: 'filled before the first visit', fillBeforeVisit: true, dismiss: true, nextSave: 'options' },
  { name: 'filled after NEW GAME', fillBeforeVisit: false, dismiss: false, nextSave: 'hidden page' },
];

for (const c of fullStorageCases) {
  test(`storage ${c.name}: the note shows, play goes on, and once space is freed the next save (${c.nextSave}) lands and a reload resumes`, async () => {
    const context = await phoneContext(phones[4]);
    // The refused promise to keep the storage is another test's.
    await context.addInitScript(() => {
      Object.defineProperty(navigator.storage, 'persisted', { value: async () => true });
    });
    const full = c.fillBeforeVisit ? await fillStorage(context) : null;
    const game = await GamePage.open(context);
    assert.equal(await storageNote(game), null, 'a note before any save');
    await game.tap('mainMenu.newGameButton');
    await game.waitForText('1', 'Level');
    const storage = full || await fillStorage(context);
    const before = await savedText(game);
    assert.equal(before === null, c.fillBeforeVisit, `saved at NEW GAME: ${before}`);
    await game.drawWinningRungs();
    await game.tap('gameplay.playButton');
    await game.waitForText('CONGRATULATIONS!*');
    await waitForNote(game, noteTexts['en-US'].cannotSave);
    const note = await storageNote(game);
    assert.ok(note.clearOfGame, 'the note lies over the game');
    await game.screenshot(`20-storage-${c.fillBeforeVisit ? 'before' : 'after'}-note.png`);
    if (c.dismiss) await tapNote(game);
    await game.tap('messageBox.button');
    await game.waitForText('2', 'Level');
    assert.equal((await game.heldValues()).credits, 110, 'the game lost its coins');
    // A save that fits the full storage may still land; the victory's never did.
    const stored = await savedText(game);
    assert.equal(stored === null, c.fillBeforeVisit, `stored: ${stored}`);
    assert.ok(!/\nint credits 110\n/.test(stored || ''), `the refused victory is stored: ${stored}`);
    // Dismissed, it stays away while saves keep failing; else it stays until one lands.
    assert.equal((await storageNote(game))?.text ?? null, c.dismiss ? null : noteTexts['en-US'].cannotSave);

    await storage.free();
    if (c.nextSave === 'options') {
      await game.back();
      await game.page.waitForTimeout(300);
      await game.tapAndWait('messageDialog.button[0]');
      await game.waitForText('RESUME GAME');
      await game.tapAndWait('mainMenu.optionsButton');
      await game.page.evaluate(() => Module._rungs_web_back());
    } else {
      await setHidden(game, true);
      await game.page.waitForTimeout(200);
      await setHidden(game, false);
    }
    await game.page.waitForFunction(() => /\nint credits 110\n/.test(localStorage.getItem('rungs.store') || ''), null, { timeout });
    await waitForNote(game, null);

    await game.page.reload();
    await game.waitForText('RESUME GAME');
    await game.tap('mainMenu.resumeButton');
    await game.waitForText('2', 'Level');
    assert.equal((await game.heldValues()).credits, 110);
    await context.close();
  });
}

// Two tabs of the game: a page left on the main menu while another wins a level holds older
// progress. It must go on from the newest and never write the older back.
test('a second tab: the page another tab saved over goes on from the newest progress', async () => {
  const context = await phoneContext(phones[4]);
  const older = await GamePage.open(context);
  await older.waitForText('NEW GAME');
  const newer = await GamePage.open(context);
  await newer.tap('mainMenu.newGameButton');
  await newer.waitForText('1', 'Level');
  await newer.drawWinningRungs();
  await newer.tap('gameplay.playButton');
  await newer.waitForText('CONGRATULATIONS!*');
  await newer.tap('messageBox.button');
  await newer.waitForText('2', 'Level');
  assert.equal((await newer.storedValues()).credits, 110);

  // The older page reloads by itself, with the newer progress.
  await older.page.bringToFront();
  await older.page.waitForFunction(() => window.rungs?.store?.()?.credits === 110, null, { timeout, polling: 100 });
  await older.waitForText('RESUME GAME');
  assert.ok(older.logs.some((l) => /saved in another tab or window/.test(l.text)), 'the reload was not said');
  // Leaving the options saves; it must be the newest progress that is saved.
  await older.tapAndWait('mainMenu.optionsButton');
  await older.page.evaluate(() => Module._rungs_web_back());
  await older.waitForText('RESUME GAME');
  assert.equal((await older.storedValues()).credits, 110);
  await older.screenshot('22-second-tab-reloaded.png');
  await context.close();
});

test('the browser is asked once, at the first touch, to keep the storage; a refusal is said once', async () => {
  for (const [locale, kept] of [['en-US', true], ['pt-BR', false]]) {
    const context = await phoneContext(phones[4], { locale });
    await context.addInitScript((answer) => {
      window.persistCalls = 0;
      Object.defineProperty(navigator.storage, 'persisted', { value: async () => false });
      Object.defineProperty(navigator.storage, 'persist', { value: async () => { ++window.persistCalls; return answer; } });
    }, kept);
    const game = await GamePage.open(context);
    await game.page.waitForTimeout(300);
    assert.equal(await game.page.evaluate(() => window.persistCalls), 0, 'asked before a gesture');
    await game.tap('mainMenu.optionsButton');
    await game.page.waitForTimeout(300);
    await game.page.evaluate(() => Module._rungs_web_back());
    await game.tap('mainMenu.optionsButton');
    await game.page.waitForTimeout(300);
    assert.equal(await game.page.evaluate(() => window.persistCalls), 1, 'asked more than once');
    const note = await storageNote(game);
    if (kept) {
      assert.equal(note, null);
    } else {
      assert.equal(note?.text, noteTexts[locale].mayClear);
      assert.ok(note.clearOfGame, 'the note lies over the game');
      await game.screenshot('21-storage-may-clear.png');
      await tapNote(game);
      await game.page.reload();
      await game.waitForStart();
      await game.tap('mainMenu.optionsButton');
      await game.page.waitForTimeout(300);
      assert.equal(await game.page.evaluate(() => window.persistCalls), 1);
      assert.equal(await storageNote(game), null, 'the refusal was said again');
    }
    await context.close();
  }
});

test('the page\'s own texts stand out from what is behind them (4.5:1)', async () => {
  const context = await phoneContext(phones[4]);
  const game = await GamePage.open(context, { goto: false });
  await game.page.goto(url);
  const ratios = await game.page.evaluate(() => {
    const rgb = (text) => text.match(/[\d.]+/g).map(Number);
    const luminance = ([r, g, b]) => [r, g, b].map((v) => {
      const c = v / 255;
      return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    }).reduce((sum, c, i) => sum + c * [0.2126, 0.7152, 0.0722][i], 0);
    const contrast = (element) => {
      const style = getComputedStyle(element);
      let back = element;
      while (back && rgb(getComputedStyle(back).backgroundColor)[3] === 0) back = back.parentElement;
      const [a, b] = [luminance(rgb(style.color)), luminance(rgb(getComputedStyle(back || document.body).backgroundColor))];
      return (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
    };
    document.getElementById('status').hidden = false;
    document.getElementById('storage-note').hidden = false;
    const result = {};
    for (const id of ['status', 'loading-text', 'storage-note-text']) {
      result[id] = contrast(document.getElementById(id));
    }
    return result;
  });
  for (const [id, ratio] of Object.entries(ratios)) assert.ok(ratio >= 4.5, `#${id}: ${ratio.toFixed(2)}:1`);
  await context.close();
});

// ---- lifecycle -------------------------------------------------------------------------------

async function startLevel(phone) {
  const context = await phoneContext(phone);
  const game = await GamePage.open(context);
  await game.tap('mainMenu.newGameButton');
  await game.waitForText('1', 'Level');
  return { context, game };
}

function setHidden(game, hidden) {
  return game.page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

test('a hidden page: no frames and no sound; visible again, the descent goes on without a jump', async () => {
  const { context, game } = await startLevel(phones[4]);
  await game.page.waitForFunction(() => Module.SDL2?.audioContext?.state === 'running', null, { timeout });
  await game.page.evaluate(() => {
    window.audioCallbacks = 0;
    window.audioPeak = 0;
    const node = Module.SDL2.audio.scriptProcessorNode;
    const original = node.onaudioprocess;
    node.onaudioprocess = (event) => {
      ++window.audioCallbacks;
      const result = original.call(node, event);
      // What the mixer wrote: the descent music must be heard, not just called for.
      for (const v of event.outputBuffer.getChannelData(0)) window.audioPeak = Math.max(window.audioPeak, Math.abs(v));
      return result;
    };
  });
  await game.tap('gameplay.playButton');
  await game.page.waitForTimeout(400);
  await game.frames();  // resets the longest frame time
  await game.page.evaluate(() => window.rungs.frames());
  await setHidden(game, true);
  await game.page.waitForTimeout(100);
  const hidden = [await game.frames(), await game.page.evaluate(() => window.audioCallbacks)];
  await game.page.waitForTimeout(1500);
  const later = [await game.frames(), await game.page.evaluate(() => window.audioCallbacks)];
  assert.equal(later[0].framesRun, hidden[0].framesRun, 'frames ran while hidden');
  assert.equal(later[1], hidden[1], 'audio callbacks while hidden');
  assert.equal(await game.page.evaluate(() => Module.SDL2.audioContext.state), 'suspended');
  await setHidden(game, false);
  await game.page.waitForTimeout(500);
  const visible = [await game.frames(), await game.page.evaluate(() => window.audioCallbacks)];
  assert.ok(visible[0].framesRun > later[0].framesRun, 'no frames after the page showed again');
  assert.ok(visible[1] > later[1], 'no sound after the page showed again');
  const peak = await game.page.evaluate(() => window.audioPeak);
  assert.ok(peak > 0.01 && peak <= 1, `the mix peaked at ${peak} of full scale`);
  assert.ok(visible[0].longestFrameTime < 0.5, `a frame of ${visible[0].longestFrameTime} s after 1.5 s hidden`);
  await context.close();
});

test('upright during a level: the notice over the game, paused; sideways again, the same level', async () => {
  const phone = phones[4];
  const { context, game } = await startLevel(phone);
  await game.tap('gameplay.playButton');
  await game.page.waitForTimeout(200);
  const size = await game.page.evaluate(() => [canvas.width, canvas.height]);
  await game.page.setViewportSize({ width: phone.height, height: phone.width });
  await game.page.waitForFunction(
    () => !document.getElementById('status').hidden &&
      document.getElementById('status').textContent === 'Turn the device sideways to play.', null, { timeout });
  await game.page.waitForTimeout(100);
  const upright = await game.frames();
  await game.page.waitForTimeout(800);
  assert.equal((await game.frames()).framesRun, upright.framesRun, 'the game ran while upright');
  await game.screenshot('11-upright-notice.png');
  await game.page.setViewportSize({ width: phone.width, height: phone.height });
  await game.page.waitForFunction(() => document.getElementById('status').hidden, null, { timeout });
  await game.page.waitForTimeout(300);
  assert.ok((await game.frames()).framesRun > upright.framesRun);
  assert.deepEqual(await game.page.evaluate(() => [canvas.width, canvas.height]), size);
  await game.waitForText('1', 'Level');
  await game.screenshot('12-sideways-again.png');
  await context.close();
});

test('the back gesture stays on the page: once before the first touch, twice during a descent', async () => {
  const context = await phoneContext(phones[4]);
  const game = await GamePage.open(context);
  await game.page.evaluate(() => { window.samePage = true; });
  // On the main menu the back key ends the game, as the game's own rule says; the page stays.
  await game.back();
  await game.page.waitForFunction(() => !document.getElementById('status').hidden, null, { timeout });
  assert.equal(await game.page.evaluate(() => window.samePage), true, 'one back before the first touch left the page');
  assert.equal(game.page.url(), url);
  await game.screenshot('13-back-on-the-menu.png');
  await game.load();
  await game.page.evaluate(() => { window.samePage = true; });
  await game.tap('mainMenu.newGameButton');
  await game.waitForText('1', 'Level');
  await game.tap('gameplay.playButton');
  await game.page.waitForTimeout(150);
  await game.back();
  await game.page.waitForTimeout(250);
  await game.back();
  await game.page.waitForTimeout(400);
  assert.equal(await game.page.evaluate(() => window.samePage), true, 'two backs during a descent left the page');
  assert.equal(game.page.url(), url);
  assert.ok((await game.texts()).some((t) => t.style === 'Level'), 'the board is gone');
  await game.screenshot('14-two-backs.png');
  await context.close();
});

test('VIBRATION on: buying a package calls navigator.vibrate; off: never', async () => {
  const calls = {};
  for (const on of [1, 0]) {
    const context = await phoneContext(phones[4]);
    await context.addInitScript((vibration) => {
      window.vibrations = [];
      navigator.vibrate = (pattern) => { window.vibrations.push(pattern); return true; };
      if (!localStorage.getItem('rungs.store')) {
        localStorage.setItem('rungs.store', `rungs-store 1\nint credits 999\nint package1 1\nint vibration ${vibration}\n`);
      }
    }, on);
    const game = await GamePage.open(context);
    await game.tap('mainMenu.packageButton');
    await game.page.waitForTimeout(300);
    await game.tap('packageMenu.package[1].button');
    await game.page.waitForTimeout(200);
    await game.tap('packageMenu.buyButton');
    await game.page.waitForTimeout(300);
    await game.tap('messageDialog.button[0]');
    await game.page.waitForFunction(() => (window.rungs.texts() || []).some((t) => t.text === '899'), null, { timeout });
    calls[on] = await game.page.evaluate(() => window.vibrations);
    // The game's debug line is an ordinary log line, never an error.
    if (on) {
      await game.page.evaluate(() => Module._rungs_web_back());
      await game.page.waitForTimeout(200);
      await game.tap('mainMenu.newGameButton');
      await game.waitForText('1', 'Level');
      const [w, h] = await game.page.evaluate(() => [canvas.width, canvas.height]);
      assert.ok(game.logs.some((l) => l.type === 'log' && l.text === `${w}, ${h}`), JSON.stringify(game.logs));
      assert.deepEqual(game.logs.filter((l) => l.type === 'error'), []);
    }
    await context.close();
  }
  assert.equal(calls[1].length, 1, `vibrations with VIBRATION on: ${JSON.stringify(calls[1])}`);
  assert.ok(calls[1][0] > 0 && calls[1][0] <= 200, 'a short pulse');
  assert.deepEqual(calls[0], []);
});

test('a rebuilt site replaced the cache', async () => {
  const { context, game } = installed;
  const keys = await game.page.evaluate(async (name) => {
    for (let i = 0; i < 1800; ++i) {
      const now = await caches.keys();
      if (now.length === 1 && now[0] === name) return now;
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    return caches.keys();
  }, rebuiltCache);
  assert.deepEqual(keys, [rebuiltCache]);
  await game.page.reload();
  await game.waitForText('NEW GAME');
  const script = await game.page.evaluate(() => window.rungsFiles['rungs.js'].url);
  assert.ok(readdirSync(join(out, 'rebuilt')).includes(script), `the reloaded page runs ${script}`);
  await context.close();
});

test('a page opened upright waits for the device to turn sideways', async () => {
  const phone = phones[4];
  const context = await phoneContext({ ...phone, width: phone.height, height: phone.width });
  const game = await GamePage.open(context, { goto: false });
  await game.page.goto(url);
  await game.page.waitForFunction(
    () => document.getElementById('status').textContent === 'Turn the device sideways to play.' &&
      !document.getElementById('status').hidden, null, { timeout });
  assert.equal(await game.page.evaluate(() => window.rungs.texts()), null, 'the game started upright');
  await game.page.setViewportSize({ width: phone.width, height: phone.height });
  await game.waitForText('NEW GAME');
  assert.equal(await game.page.evaluate(() => document.getElementById('status').hidden), true);
  await context.close();
});

test('a mouse in a desktop browser plays too, in the browser\'s language', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, locale: 'pt-BR' });
  const game = await GamePage.open(context, { goto: false });
  await game.page.goto(url);
  await game.waitForText('NOVO JOGO');
  const p = await game.pointOf('mainMenu.newGameButton');
  await game.page.mouse.click(p.x, p.y);
  await game.waitForText('1', 'Level');
  await game.screenshot('15-desktop-board.png');
  await context.close();
});

// ---- the cost figures -----------------------------------------------------------------------

async function framesPerSecond(game, milliseconds) {
  const start = await game.frames();
  const t0 = Date.now();
  await game.page.waitForTimeout(milliseconds);
  const end = await game.frames();
  const seconds = (Date.now() - t0) / 1000;
  return {
    run: (end.framesRun - start.framesRun) / seconds,
    presented: (end.framesPresented - start.framesPresented) / seconds,
  };
}

test('cost: frames per second on the board and during a descent; CPU on an idle menu', async () => {
  for (const phone of [phones[4], phones[0], { ...phones[4], ratio: 1 }]) {
    const { context, game } = await startLevel(phone);
    const tag = `${phone.width}x${phone.height}@${phone.ratio}`;
    await game.page.waitForTimeout(500);
    const board = await framesPerSecond(game, 2000);
    await game.tap('gameplay.playButton');
    const started = Date.now();
    const descent = await framesPerSecond(game, 1500);
    await game.page.waitForFunction(() => (window.rungs.texts() || []).some((t) => t.style === 'Message'), null, { timeout, polling: 50 });
    const size = await game.page.evaluate(() => [canvas.width, canvas.height]);
    figure(`${tag} (${size.join('x')}): board ${board.run.toFixed(1)} frames/s run, ${board.presented.toFixed(1)} drawn; ` +
      `descent ${descent.presented.toFixed(1)} drawn/s; descent to its result ${((Date.now() - started) / 1000).toFixed(1)} s`);
    await context.close();
  }
  const context = await phoneContext(phones[4]);
  const game = await GamePage.open(context);
  await game.page.waitForTimeout(1500);
  const cdp = await browser.newBrowserCDPSession();
  const cpu = async () => {
    const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
    const sum = (type) => processInfo.filter((p) => p.type === type).reduce((a, p) => a + p.cpuTime, 0);
    return { renderer: sum('renderer'), gpu: sum('GPU') + sum('gpu') };
  };
  const before = await cpu();
  const frames = await game.frames();
  await game.page.waitForTimeout(10000);
  const afterCpu = await cpu();
  const framesAfter = await game.frames();
  figure(`idle main menu at 844x390@3 for 10 s: page ${((afterCpu.renderer - before.renderer) / 10 * 100).toFixed(1)}% of a core, ` +
    `GPU process ${((afterCpu.gpu - before.gpu) / 10 * 100).toFixed(1)}%, ` +
    `${framesAfter.framesRun - frames.framesRun} frames run, ${framesAfter.framesPresented - frames.framesPresented} drawn`);
  await context.close();
});

test('the pages raised no script error', () => {
  assert.deepEqual(errors, []);
});
