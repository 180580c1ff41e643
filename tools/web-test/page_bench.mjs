// Benchmarks of the web build (figures, never pass or fail):
//   - the page's time from navigation to its first drawn frame in headless chromium (phone portrait,
//     cold profile), the median of a few loads;
//   - the download: gremble.wasm + gremble.data + gremble.js, uncompressed.
// (The frame against the native one: tools/web/bench_frames.sh.)
//   node tools/web-test/page_bench.mjs
import { statSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { SHAPES, PHONE_UA, startBrowser } from './page_driver.mjs';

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

const loads = await firstFrame();
console.log(`first drawn frame after navigation: ${median(loads).toFixed(0)} ms (median of ${loads.map((t) => t.toFixed(0)).join(', ')})`);

const sizes = ['gremble.wasm', 'gremble.data', 'gremble.js'].map((f) => [f, statSync(join(WEB, f)).size]);
const total = sizes.reduce((sum, [, n]) => sum + n, 0);
console.log(`download: ${(total / 1e6).toFixed(2)} MB (${sizes.map(([f, n]) => `${f} ${(n / 1e6).toFixed(2)} MB`).join(', ')})`);

