// The page served from its build folder and opened in headless Chromium as a phone: what the smoke
// test and the frame-time bench share.
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json' };

export const isSong = (name) => name.startsWith('content/Songs/');
export const mib = (list) => (list.reduce((sum, f) => sum + f.bytes, 0) / 1048576).toFixed(2);
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Serves pageDir and starts Chromium. `served` says what the server sent, file by file (so the first
// download and a second visit can be told apart), and takes two switches: refuseSongs, and offline (the
// server answers nothing, as if the network were gone).
export async function openBrowser(pageDir, depsDir, browserPath) {
  const require = createRequire(path.join(path.resolve(depsDir), 'package.json'));
  const puppeteer = require('puppeteer-core');
  const served = { sent: [], refuseSongs: false, offline: false };
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    const name = url.pathname === '/' ? 'downbeat.html' : decodeURIComponent(url.pathname.slice(1));
    if (served.offline) { req.socket.destroy(); return; }
    const file = path.join(pageDir, path.normalize(name).replace(/^(\.\.[/\\])+/, ''));
    const gz = file + '.gz';
    const zipped = fs.existsSync(gz) && /\bgzip\b/.test(req.headers['accept-encoding'] || '');
    if ((served.refuseSongs && isSong(name)) || (!fs.existsSync(file) && !zipped)) {
      res.writeHead(404);
      res.end();
      return;
    }
    const body = fs.readFileSync(zipped ? gz : file);
    served.sent.push({ name, bytes: body.length });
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

  // Opens the page at `query` on a phone of 360 x 640 CSS pixels, waits for its first frame and taps
  // "tap to start". What was downloaded until the first frame, and when it came.
  async function openBattle(page, query, deviceScaleFactor = 3) {
    await page.emulate({ viewport: { width: 360, height: 640, deviceScaleFactor, isMobile: true, hasTouch: true },
      userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
    served.sent = [];
    await page.goto(`${origin}/${query}`, { waitUntil: 'load', timeout: 120000 });
    await page.waitForFunction('window.downbeatFirstFrameMs !== undefined', { timeout: 120000 });
    const firstFrame = await page.evaluate('window.downbeatFirstFrameMs');
    await page.tap('#start');
    return { firstFrame, untilFirstFrame: served.sent.slice() };
  }

  async function close() {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }

  return { browser, require, served, openBattle, close };
}
