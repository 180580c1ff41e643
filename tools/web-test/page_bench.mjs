// Benchmarks of the web build (figures, never pass or fail):
//   - the page's time from navigation to its first drawn frame in headless chromium (phone portrait,
//     cold profile), the median of a few loads;
//   - the download: gremble.wasm + gremble.data + gremble.js, uncompressed;
//   - the frame cost of the WebAssembly command line under node against the native program, as a
//     ratio: the boot scene ("the peer scene") and level 1 played headless, each timed over two run
//     lengths so start-up (compiling the module, loading content) cancels out.
//   node tools/web-test/page_bench.mjs
import { spawnSync } from 'node:child_process';
import { statSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { SHAPES, PHONE_UA, startBrowser } from './page_driver.mjs';

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const WEB = join(ROOT, 'build', 'web');
const NATIVE = join(ROOT, 'build', 'release', 'gremble');
const NODE_RUNNER = join(ROOT, 'build', 'web-node', 'gremble.js');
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

// A level played without inputs ends with neither a win nor a death (status 2): any status but a
// failure to start (3) counts.
function seconds(command, args) {
  const start = process.hrtime.bigint();
  const run = spawnSync(command, args, { cwd: ROOT, stdio: ['ignore', 'ignore', 'ignore'] });
  if (run.error || run.status === 3) throw new Error(`${command} ${args.join(' ')} did not run`);
  return Number(process.hrtime.bigint() - start) / 1e9;
}

// Seconds a frame over `frames` - `base` frames, for one program.
function frameCost(command, prefix, args, base, frames) {
  const short = median([0, 1, 2].map(() => seconds(command, [...prefix, ...args, '--frames', String(base)])));
  const long = median([0, 1, 2].map(() => seconds(command, [...prefix, ...args, '--frames', String(frames)])));
  return (long - short) / (frames - base);
}

const loads = await firstFrame();
console.log(`first drawn frame after navigation: ${median(loads).toFixed(0)} ms (median of ${loads.map((t) => t.toFixed(0)).join(', ')})`);

const sizes = ['gremble.wasm', 'gremble.data', 'gremble.js'].map((f) => [f, statSync(join(WEB, f)).size]);
const total = sizes.reduce((sum, [, n]) => sum + n, 0);
console.log(`download: ${(total / 1e6).toFixed(2)} MB (${sizes.map(([f, n]) => `${f} ${(n / 1e6).toFixed(2)} MB`).join(', ')})`);

const scenes = [
  ['the boot scene', ['--headless']],
  ['level 1', ['--headless', '--level', '1']],
];
for (const [what, args] of scenes) {
  const native = frameCost(NATIVE, [], args, 100, 40100);
  const wasm = frameCost('node', [NODE_RUNNER], args, 100, 40100);
  console.log(`${what}: native ${(native * 1e6).toFixed(1)} us a frame, WebAssembly under node ` +
              `${(wasm * 1e6).toFixed(1)} us a frame: ${(wasm / native).toFixed(2)}x`);
}
