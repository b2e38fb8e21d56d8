// The page in headless Chromium as on a phone: it loads, the battle draws, taps reach the notes, a
// hidden page holds the game and its sound, the bot's won battle is saved apart from the player's save
// and is still there after a reload. (Its frame times are measured by bench/web-frames.)
import fs from 'node:fs';
import path from 'node:path';
import { openBrowser, isSong, mib, sleep } from './browser.mjs';

const [pageDir, depsDir, browserPath] = process.argv.slice(2);
const { browser, require, served, openBattle, close } = await openBrowser(pageDir, depsDir, browserPath);

let failures = 0;
const check = (ok, what) => { console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`); if (!ok) failures++; };

// Distinct colours in a screenshot, counted in coarse bins so that gradients count once per hue.
function colours(png) {
  const { PNG } = require('pngjs');
  const image = PNG.sync.read(png);
  const bins = new Set();
  for (let i = 0; i < image.data.length; i += 4 * 7)
    bins.add((image.data[i] >> 4) << 8 | (image.data[i + 1] >> 4) << 4 | (image.data[i + 2] >> 4));
  return { bins: bins.size, width: image.width, height: image.height };
}

// Taps through the browser's own touch events: an attack, then each note at the top of its growth,
// until a note is hit or the stage is over.
async function playAStage(page) {
  const locate = async (name) => page.evaluate((n) => {
    const at = UTF8ToString(Module._downbeat_locate(allocateUTF8(n)));
    if (!at) return null;
    const [x, y] = at.split(' ').map(Number);
    const ratio = Module.canvas.width / Module.canvas.clientWidth;
    return { x: x / ratio, y: (Module.canvas.height - y) / ratio };
  }, name);
  const tapNamed = async (name) => {
    for (let i = 0; i < 100; ++i) {
      const at = await locate(name);
      if (at) { await page.touchscreen.tap(at.x, at.y); return true; }
      await sleep(100);
    }
    return false;
  };
  const attacked = await tapNamed('Attack Button');
  await sleep(800);
  const chosen = attacked && await tapNamed('Attack 1');
  const notes = async () => page.evaluate(() => {
    const ratio = Module.canvas.width / Module.canvas.clientWidth;
    return JSON.parse(UTF8ToString(Module._downbeat_notes()))
      .map(([x, y, size]) => ({ x: x / ratio, y: (Module.canvas.height - y) / ratio, size }));
  });
  let hits = 0, tapped = 0;
  const sizes = new Map();
  const stageEnds = Date.now() + 25000;
  while (Date.now() < stageEnds && hits === 0) {
    for (const n of await notes()) {
      const key = `${n.x.toFixed(0)},${n.y.toFixed(0)}`;
      const last = sizes.get(key);
      sizes.set(key, n.size);
      // It stopped growing: its perfect moment.
      if (last !== undefined && last > 0 && n.size <= last && last !== -1) {
        await page.touchscreen.tap(n.x, n.y);
        sizes.set(key, -1);
        ++tapped;
      }
    }
    const [good] = (await page.evaluate(() => UTF8ToString(Module._downbeat_judgements()))).split(' ').map(Number);
    hits = Math.max(hits, good);
  }
  return { attacked, chosen, tapped, hits };
}

// The game's clock and the song's position in seconds (the song's null while none plays).
async function clocks(page) {
  const [game, song] = (await page.evaluate(() => UTF8ToString(Module._downbeat_clocks()))).split(' ');
  return { game: Number(game), song: song === '-' ? null : Number(song) };
}

// The page is hidden and shown as when the player switches away and back: the browser says so by
// document.hidden and a visibilitychange event.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// How far the song is ahead of the game's clock, in ms: the median of ten readings over 300 ms, since
// each is a frame's reading of a song heard in blocks.
async function songLead(page) {
  const leads = [];
  for (let i = 0; i < 10; ++i) {
    const c = await clocks(page);
    if (c.song !== null) leads.push((c.song - c.game) * 1000);
    await sleep(30);
  }
  leads.sort((a, b) => a - b);
  return leads.length ? leads[leads.length >> 1] : NaN;
}

// Away for two seconds: the game and its song stand still and the sound is suspended; back, the song
// goes on from where it stood, as far ahead of the game's clock as it was.
async function hideAndReturn(page) {
  const leadBefore = await songLead(page);
  await setHidden(page, true);
  await sleep(300);
  const away = await clocks(page);
  await sleep(2000);
  const stillAway = await clocks(page);
  const audioAway = await page.evaluate(() => Module.audioContext.state);
  await setHidden(page, false);
  await sleep(100);
  const back = await clocks(page);
  const audioBack = await page.evaluate(() => Module.audioContext.state);
  const leadAfter = await songLead(page);
  return { away, stillAway, audioAway, back, audioBack, shift: leadAfter - leadBefore };
}

try {
  const page = await browser.newPage();
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  const { untilFirstFrame } = await openBattle(page, '?scene=CombatTest&seed=7');
  check(!untilFirstFrame.some((f) => isSong(f.name)),
    `no song is in the first download (${untilFirstFrame.map((f) => f.name).join(', ')})`);
  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(size[0] === 1080 && size[1] === 1920, `the canvas is 1080 x 1920 on a phone of 360 x 640 at 3x (${size})`);

  await sleep(3000);
  const shot = await page.screenshot({ type: 'png' });
  fs.writeFileSync(path.join(pageDir, '..', 'smoke-battle.png'), shot);
  const c = colours(shot);
  check(c.bins > 60, `the battle draws a screen of many colours (${c.bins} colour bins)`);

  const stage = await playAStage(page);
  check(stage.attacked, 'the attack button can be tapped');
  check(stage.chosen, 'an attack can be chosen');
  check(stage.tapped > 0 && stage.hits > 0, `taps reach the notes (${stage.tapped} tapped, a perfect or great shown)`);
  // In the middle of the stage, its song playing.
  const h = await hideAndReturn(page);
  check(h.away.song !== null && h.away.game === h.stillAway.game && h.away.song === h.stillAway.song &&
    h.audioAway === 'suspended',
    `a hidden page holds the game, its song and its sound (game at ${h.away.game} s, then ${h.stillAway.game} s; ` +
    `song at ${h.away.song} s, then ${h.stillAway.song} s; sound ${h.audioAway})`);
  // The song may gain on the game by what was already on its way to the speakers when the page was
  // hidden (two blocks and the output's latency); a song that ran on while away would gain seconds.
  check(h.audioBack === 'running' && h.back.song >= h.stillAway.song && Math.abs(h.shift) < 80,
    `back, the sound runs (${h.audioBack}), the song goes on from where it stood (${h.back.song} s) and in ` +
    `step with the game (its lead on the game's clock moved by ${h.shift.toFixed(1)} ms)`);

  const songs = served.sent.filter((f) => isSong(f.name));
  check(songs.length > 0, `the battle's songs are fetched as it wants them (${songs.map((f) => f.name.slice(14)).join(', ')}: ${mib(songs)} MiB)`);
  await page.close();
  const counts = new Map();
  for (const f of served.sent) counts.set(f.name, (counts.get(f.name) || 0) + 1);
  const twice = [...counts].filter(([name, n]) => n > 1 && (/\.(js|wasm|data)$/.test(name) || isSong(name)))
    .map(([name]) => name);
  check(twice.length === 0, `the first visit downloads the game and its songs once (${twice.join(', ') || 'none twice'})`);

  // A battle the bot wins is saved in the bot's own slot, never the player's; it is there when the
  // page is opened again.
  const botPage = await browser.newPage();
  botPage.on('console', (m) => log.push(m.text()));
  // At one device pixel per CSS pixel: software drawing in a loaded machine keeps the battle short.
  const again = await openBattle(botPage, '?scene=CombatTest&seed=7&autoplay', 1);
  check(again.untilFirstFrame.every((f) => !/\.(js|wasm|data)$/.test(f.name)),
    `a second visit starts from the service worker's cache (downloaded: ${again.untilFirstFrame.map((f) => f.name).join(', ') || 'nothing'})`);
  let won = false;
  for (const until = Date.now() + 900000; !won && Date.now() < until;) {
    await sleep(2000);
    won = await botPage.evaluate(() => Module.savesKept >= 1);
  }
  check(won, 'the bot wins the battle and its save is written to IndexedDB');
  await botPage.reload({ waitUntil: 'load' });
  await botPage.waitForFunction('window.downbeatFirstFrameMs !== undefined', { timeout: 120000 });
  const kept = await botPage.evaluate(() => FS.analyzePath('/save-autoplay/playerdata.plk').exists);
  check(kept, 'after a reload the bot\'s saved game is read back from IndexedDB');
  await botPage.goto(`${new URL(botPage.url()).origin}/?scene=CombatTest&seed=7`, { waitUntil: 'load' });
  await botPage.waitForFunction('window.downbeatFirstFrameMs !== undefined', { timeout: 120000 });
  const players = await botPage.evaluate(() => FS.analyzePath('/save/playerdata.plk').exists);
  check(!players, 'the player\'s own save is untouched by the bot\'s victory');
  await botPage.close();

  // Without a network the page starts from what the service worker kept, the battle's song with it.
  served.offline = true;
  const offlinePage = await browser.newPage();
  let offlineStart = null;
  try {
    offlineStart = await openBattle(offlinePage, '?scene=CombatTest&seed=7');
  } catch (error) {
    log.push('offline start: ' + error.message);
  }
  const songKept = offlineStart && songs.length > 0 && await offlinePage.evaluate((name) =>
    caches.match(name).then((hit) => !!hit), songs[0].name);
  check(offlineStart && songKept, 'with no network a second visit starts from the cache, the song it heard kept');
  await offlinePage.close();
  served.offline = false;

  // Songs that cannot be fetched leave the battle silent, never stuck: the stage still plays.
  served.refuseSongs = true;
  const freshBrowser = await browser.createBrowserContext();
  const silentPage = await freshBrowser.newPage();
  silentPage.on('console', (m) => log.push(m.text()));
  const silentLog = [];
  silentPage.on('console', (m) => silentLog.push(m.text()));
  await openBattle(silentPage, '?scene=CombatTest&seed=7');
  const silent = await playAStage(silentPage);
  check(silent.tapped > 0 && silent.hits > 0 && silentLog.some((l) => /could not fetch/.test(l)),
    `without its songs the battle says so and plays on silent (${silent.tapped} tapped)`);
  await freshBrowser.close();
  served.refuseSongs = false;
  if (failures) console.log(log.filter((l) => /error|warn|battle|save/i.test(l)).slice(-40).join('\n'));
} finally {
  await close();
}
console.log(`${failures === 0 ? 'smoke: all passed' : `smoke: ${failures} failed`}`);
process.exit(failures === 0 ? 0 : 1);
