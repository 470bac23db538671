// Lighthouse over the web build, as a phone on a mobile network (its default: slow 4G, the CPU
// four times slower): three runs upright (the default phone) and three held sideways at
// 844x390 @3, then the median of each score and timing.
//   node tools/web/lighthouse.mjs SITE_DIR NODE_DIR OUT_DIR [RUNS]
// NODE_DIR holds lighthouse (npm ci of tools/web/lighthouse); CHROME_PATH names the browser
// (Debian's Chromium by default). The reports land in OUT_DIR. Software WebGL and a shared
// machine make the timings comparable between runs of this script only.
import { execFile } from 'node:child_process';
import { mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { promisify } from 'node:util';

import { serve } from './serve.mjs';

const [siteDir, nodeDir, outDir, runsText = '3'] = process.argv.slice(2);
if (!siteDir || !nodeDir || !outDir) {
  console.error('usage: node tools/web/lighthouse.mjs SITE_DIR NODE_DIR OUT_DIR [RUNS]');
  process.exit(2);
}
const runs = Number(runsText);
const lighthouse = join(nodeDir, 'node_modules', '.bin', 'lighthouse');
const chromium = process.env.CHROME_PATH || '/usr/bin/chromium';
const root = typeof process.getuid === 'function' && process.getuid() === 0;
const chromeFlags = ['--headless=new', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
  ...(root ? ['--no-sandbox'] : [])].join(' ');

const holds = [
  { name: 'upright', flags: [] },
  {
    name: 'sideways 844x390 @3',
    flags: ['--screenEmulation.mobile', '--screenEmulation.width=844', '--screenEmulation.height=390',
      '--screenEmulation.deviceScaleFactor=3'],
  },
];
const categories = ['performance', 'accessibility', 'best-practices', 'seo'];
const timings = [
  ['LCP', 'largest-contentful-paint'],
  ['TBT', 'total-blocking-time'],
  ['TTI', 'interactive'],
];

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function runOnce(url, hold, index) {
  const report = join(outDir, `${hold.name.split(' ')[0]}-${index + 1}.json`);
  await promisify(execFile)(lighthouse, [url, '--quiet', '--output=json', `--output-path=${report}`,
    `--only-categories=${categories.join(',')}`, `--chrome-flags=${chromeFlags}`, ...hold.flags],
  { env: { ...process.env, CHROME_PATH: chromium }, maxBuffer: 1 << 26 });
  const result = JSON.parse(readFileSync(report, 'utf8'));
  if (result.runtimeError) throw new Error(`${report}: ${result.runtimeError.message}`);
  return {
    scores: Object.fromEntries(categories.map((c) => [c, result.categories[c]?.score ?? NaN])),
    timings: Object.fromEntries(timings.map(([name, audit]) => [name, result.audits[audit]?.numericValue ?? NaN])),
  };
}

mkdirSync(outDir, { recursive: true });
const { server, url } = await serve(siteDir, '127.0.0.1', 0);
try {
  for (const hold of holds) {
    const results = [];
    for (let i = 0; i < runs; ++i) results.push(await runOnce(url, hold, i));
    const scores = categories.map((c) => `${c} ${median(results.map((r) => r.scores[c])).toFixed(2)}`);
    const times = timings.map(([name]) => `${name} ${(median(results.map((r) => r.timings[name])) / 1000).toFixed(2)} s`);
    console.log(`lighthouse ${hold.name}, median of ${runs}: ${scores.join(', ')}; ${times.join(', ')}`);
    console.log(`  runs: ${results.map((r) => `perf ${r.scores.performance} LCP ${(r.timings.LCP / 1000).toFixed(2)} s ` +
      `TBT ${r.timings.TBT.toFixed(0)} ms`).join('; ')}`);
  }
} finally {
  server.close();
}
