// bench/web-frames: see the script beside this one.
import { openBrowser, mib, sleep } from '../tests/web/browser.mjs';

const [pageDir, depsDir, browserPath, rounds = '3'] = process.argv.slice(2);

// Frame times over 120 of the browser's animation frames: median and 99th percentile, in ms.
async function frameTimes(page) {
  const stamps = await page.evaluate(() => new Promise((done) => {
    const list = [];
    const step = (t) => { list.push(t); if (list.length < 121) requestAnimationFrame(step); else done(list); };
    requestAnimationFrame(step);
  }));
  const gaps = stamps.slice(1).map((t, i) => t - stamps[i]).sort((a, b) => a - b);
  return { median: gaps[gaps.length >> 1], p99: gaps[Math.floor(gaps.length * 0.99)] };
}

for (let round = 1; round <= Number(rounds); ++round) {
  const { browser, openBattle, close } = await openBrowser(pageDir, depsDir, browserPath);
  try {
    const page = await browser.newPage();
    const first = await openBattle(page, '?scene=CombatTest&seed=7');
    console.log(`round ${round}: first visit downloads ${mib(first.untilFirstFrame)} MiB gzipped until the ` +
      `first frame (${first.untilFirstFrame.map((f) => f.name).join(', ')}), first frame at ${first.firstFrame.toFixed(0)} ms`);
    await sleep(3000); // into the battle, its song playing
    const session = await page.createCDPSession();
    for (const rate of [1, 4]) {
      await session.send('Emulation.setCPUThrottlingRate', { rate });
      const t = await frameTimes(page);
      console.log(`round ${round}: battle at ${rate}x CPU throttling: frame time median ${t.median.toFixed(1)} ms ` +
        `(${(1000 / t.median).toFixed(0)} fps), 99th percentile ${t.p99.toFixed(1)} ms`);
    }
    await session.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    // How far the context's clock runs ahead of what the speakers play: what the song position is moved
    // back by beyond the script processor's own block.
    const audio = await page.evaluate(() => {
      const context = Module.audioContext;
      const stamp = context.getOutputTimestamp ? context.getOutputTimestamp() : { contextTime: context.currentTime };
      return { behind: (context.currentTime - stamp.contextTime) * 1000, base: (context.baseLatency || 0) * 1000,
        output: (context.outputLatency || 0) * 1000 };
    });
    console.log(`round ${round}: the speakers play ${audio.behind.toFixed(1)} ms behind the audio context's clock ` +
      `(baseLatency ${audio.base.toFixed(1)} ms, outputLatency ${audio.output.toFixed(1)} ms), on top of the ` +
      '23.2 ms block the game mixes ahead');
    await page.close();
    const secondPage = await browser.newPage();
    const second = await openBattle(secondPage, '?scene=CombatTest&seed=7');
    console.log(`round ${round}: second visit downloads ${mib(second.untilFirstFrame)} MiB until the first frame ` +
      `(${second.untilFirstFrame.map((f) => f.name).join(', ') || 'nothing'}), first frame at ${second.firstFrame.toFixed(0)} ms`);
  } finally {
    await close();
  }
}
