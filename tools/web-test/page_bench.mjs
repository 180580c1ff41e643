// Benchmarks of the web build (figures, never pass or fail):
//   - the page's time from navigation to its first drawn frame in headless chromium (phone portrait,
//     cold profile), the median of a few loads;
//   - the download: gremble.wasm + gremble.data + gremble.js, uncompressed;
//   - the heap allocations per frame of the page in the lobby and in a level (target 0), from the
//     page built to count them (build/web-allocs, `tools/web/build.sh gremble_page_allocs`).
// (The frame against the native one, and the engine frame's allocations on both: tools/web/bench_frames.sh.)
//   node tools/web-test/page_bench.mjs
import { statSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { PageDriver, SHAPES, PHONE_UA, startBrowser, reachLobby } from './page_driver.mjs';

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const WEB = join(ROOT, 'build', 'web');
const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function firstFrame() {
  const env = await startBrowser(WEB);
  const times = [];
  try {
    for (let i = 0; i < 5; ++i) {
      const context = await env.browser.createBrowserContext();
      const page = await context.newPage();
      await page.emulate({ viewport: SHAPES.portrait, userAgent: PHONE_UA });
      await page.goto(env.url, { waitUntil: 'load' });
      // performance.now() counts from the navigation's start.
      times.push(await page.evaluate(() => new Promise((done) => {
        const look = () => {
          const ran = window.Module && Module.calledRun &&
            Number((/^frame (\d+)/m.exec(Module.ccall('gremble_state', 'string', [], [])) || [0, 0])[1]) >= 1;
          if (ran) done(performance.now());
          else requestAnimationFrame(look);
        };
        look();
      })));
      await context.close();
    }
  } finally {
    await env.close();
  }
  return times;
}

// The heap allocations of the page's frames (build/web-allocs: the same page counting operator new),
// one drawn frame a tick, read without the state text (which allocates): in the lobby, in level 1
// standing, and in level 1 with right held (before its first trap). The services' own profile, whose
// ads fill: where none fills (no-fill), the simulated ad network's retries allocate as on the desktop.
async function allocsPerFrame() {
  const env = await startBrowser(join(ROOT, 'build', 'web-allocs'));
  const results = [];
  try {
    const page = await env.browser.newPage();
    await page.emulate({ viewport: SHAPES.portrait, userAgent: PHONE_UA });
    const d = new PageDriver(page);
    await d.open(env.url);
    const count = (frames) => page.evaluate(async (frames) => {
      const allocs = () => Module.ccall('gremble_alloc_count', 'number', [], []);
      const frame = () => Module.ccall('gremble_frame_count', 'number', [], []);
      const [a0, f0] = [allocs(), frame()];
      // One frame a tick, so every frame is drawn as in the page's own loop (a paced tick that runs
      // several draws only the last).
      for (let i = 1; i <= frames; ++i) {
        Module.ccall('gremble_grant_frames', null, ['number'], [1]);
        while (frame() < f0 + i) await new Promise((r) => requestAnimationFrame(r));
      }
      return (allocs() - a0) / (frame() - f0);
    }, frames);
    let s = await reachLobby(d);
    await d.advance(60);
    results.push(['the lobby', await count(120)]);
    await d.tap(s.btn_play);
    s = await d.until((s) => s.level && s.level_frame[0] >= 0 && s.running?.[0] === 1 && !s.transition[0], 'level 1', 900, 4);
    await d.advance(60);
    results.push(['level 1, standing', await count(120)]);
    // Walking: the first footsteps prepare their sounds once (synthesised, handed to the mixer), so the
    // count starts after them.
    await d.fingerDown(2, await d.centre(s.btn_right));
    await d.advance(40);
    results.push(['level 1, right held', await count(30)]);
    s = await d.state();
    if (s.running?.[0] !== 1) results.push(['(level 1 was not in play at the end: not a steady frame)', NaN]);
  } finally {
    await env.close();
  }
  return results;
}

const loads = await firstFrame();
console.log(`first drawn frame after navigation: ${median(loads).toFixed(0)} ms (median of ${loads.map((t) => t.toFixed(0)).join(', ')})`);

const sizes = ['gremble.wasm', 'gremble.data', 'gremble.js'].map((f) => [f, statSync(join(WEB, f)).size]);
const total = sizes.reduce((sum, [, n]) => sum + n, 0);
console.log(`download: ${(total / 1e6).toFixed(2)} MB (${sizes.map(([f, n]) => `${f} ${(n / 1e6).toFixed(2)} MB`).join(', ')})`);

for (const [where, perFrame] of await allocsPerFrame()) console.log(`heap allocations per frame, ${where}: ${perFrame.toFixed(2)}`);
