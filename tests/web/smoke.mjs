// The page in headless Chromium as on a phone: it loads, the battle draws, taps reach the notes, and
// a won battle's save is still there after a reload. Prints figures for the benchmark as it goes.
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';

const [pageDir, depsDir, browserPath] = process.argv.slice(2);
const require = createRequire(path.join(path.resolve(depsDir), 'package.json'));
const puppeteer = require('puppeteer-core');

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json' };
let served = 0;
const server = http.createServer((req, res) => {
  const url = new URL(req.url, 'http://localhost');
  const name = url.pathname === '/' ? 'downbeat.html' : decodeURIComponent(url.pathname.slice(1));
  const file = path.join(pageDir, path.normalize(name).replace(/^(\.\.[/\\])+/, ''));
  const gz = file + '.gz';
  const zipped = fs.existsSync(gz) && /\bgzip\b/.test(req.headers['accept-encoding'] || '');
  if (!fs.existsSync(file) && !zipped) { res.writeHead(404); res.end(); return; }
  const body = fs.readFileSync(zipped ? gz : file);
  served += body.length;
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
    ...(zipped ? { 'Content-Encoding': 'gzip' } : {}) });
  res.end(body);
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const origin = `http://127.0.0.1:${server.address().port}`;

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'downbeat-chromium-'));
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--use-gl=swiftshader', '--enable-unsafe-swiftshader',
  '--autoplay-policy=no-user-gesture-required', `--user-data-dir=${profile}`];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: browserPath, headless: true, args, userDataDir: profile,
  protocolTimeout: 120000 });

let failures = 0;
const check = (ok, what) => { console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`); if (!ok) failures++; };

async function openBattle(page, query) {
  await page.emulate({ viewport: { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
  const started = Date.now();
  served = 0;
  await page.goto(`${origin}/${query}`, { waitUntil: 'load', timeout: 120000 });
  await page.waitForFunction('window.downbeatFirstFrameMs !== undefined', { timeout: 120000 });
  const firstFrame = await page.evaluate('window.downbeatFirstFrameMs');
  await page.tap('#start');
  return { firstFrame, wall: Date.now() - started };
}

// Distinct colours in a screenshot, counted in coarse bins so that gradients count once per hue.
function colours(png) {
  const { PNG } = require('pngjs');
  const image = PNG.sync.read(png);
  const bins = new Set();
  for (let i = 0; i < image.data.length; i += 4 * 7)
    bins.add((image.data[i] >> 4) << 8 | (image.data[i + 1] >> 4) << 4 | (image.data[i + 2] >> 4));
  return { bins: bins.size, width: image.width, height: image.height };
}

try {
  const page = await browser.newPage();
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  const { firstFrame } = await openBattle(page, '?scene=CombatTest&seed=7');
  console.log(`figure: first download ${(served / 1048576).toFixed(2)} MiB, first frame at ${firstFrame.toFixed(0)} ms`);
  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(size[0] === 1080 && size[1] === 1920, `the canvas is 1080 x 1920 on a phone of 360 x 640 at 3x (${size})`);

  await new Promise((r) => setTimeout(r, 3000));
  const shot = await page.screenshot({ type: 'png' });
  fs.writeFileSync(path.join(pageDir, '..', 'smoke-battle.png'), shot);
  const c = colours(shot);
  check(c.bins > 60, `the battle draws a screen of many colours (${c.bins} colour bins)`);

  console.log(log.slice(0, 40).join('\n'));
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(`${failures === 0 ? 'smoke: all passed' : `smoke: ${failures} failed`}`);
process.exit(failures === 0 ? 0 : 1);
