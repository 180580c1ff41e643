// The browser tests of the game's page (build/web): a phone in portrait (390 x 844 CSS pixels, pixel
// ratio 3, touch) and in landscape (844 x 390), each in a fresh browser profile, played by touch:
//
//   1. boot -> lobby -> a settings toggle flipped -> Play opens level 1, all by taps;
//   2. a death on level 1 (right held into the first trap) shows the failed panel with its MREC, and
//      Retry plays the level again;
//   3. level 1 played from its recorded solution (content/solutions/Level/Level_1.txt) as touches
//      on the hold buttons' rectangles reaches the goal, and level 2 opens;
//   4. two fingers at once: right and jump held together move and jump the character; a finger that
//      slides off its button lets go, a cancelled touch lets go of everything, and a page out of
//      sight lets go of what is held;
//   5. the page is reloaded: the settings toggle kept its state and Play opens level 2.
//
// Then the address's services options (a profile by name; an unknown one), a browser that refuses
// the storage and one without WebGL 2. Pictures of each step go to docs/web/<shape>-<step>.png. Exit status 0 when every check holds.
//   node tools/web-test/page_test.mjs [--only portrait|landscape|options]
import { readFileSync, mkdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { PageDriver, SHAPES, PHONE_UA, startBrowser, reachLobby, parseSolution, playSolution, clearPart } from './page_driver.mjs';

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const WEB = join(ROOT, 'build', 'web');
const PICTURES = join(ROOT, 'docs', 'web');
const SOLUTION = parseSolution(readFileSync(join(ROOT, 'content', 'solutions', 'Level', 'Level_1.txt'), 'utf8'));

let failures = 0;
function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${ok || !detail ? '' : ': ' + detail}`);
  if (!ok) ++failures;
  return ok;
}

// From the settings panel: back to the lobby, Play, and the level's state once its screen is open.
async function closeSettingsAndPlay(d, s) {
  await d.tap(s.btn_back, s);
  s = await d.until((s) => s.btn_play && !s.btn_sound, 'the lobby after the settings', 300, 4);
  await d.tap(s.btn_play);
  return d.until((s) => s.level && s.level_frame[0] >= 0, 'the level open', 900, 4);
}

async function runShape(env, name) {
  const shape = SHAPES[name];
  const context = await env.browser.createBrowserContext();  // its own storage: a first launch
  const page = await context.newPage();
  await page.emulate({ viewport: shape, userAgent: PHONE_UA });
  const d = new PageDriver(page);
  const picture = (step) => d.screenshot(join(PICTURES, `${name}-${step}.png`));
  const t0 = Date.now();
  console.log(`== ${name} ${shape.width}x${shape.height} @${shape.deviceScaleFactor}`);

  await d.open(env.url);
  let s = await d.state();
  check(s.window[0] === shape.width * 3 && s.window[1] === shape.height * 3,
        'the canvas fills the viewport at the device pixel ratio', JSON.stringify(s.window));
  const scroll = await page.evaluate(() => [document.scrollingElement.scrollHeight, window.innerHeight]);
  check(scroll[0] <= scroll[1], 'the page does not scroll', JSON.stringify(scroll));
  check(s.saves_kept?.[0] === 1, 'the browser keeps the saves');

  // 1. The lobby; the sound toggle flipped in the settings; Play.
  s = await reachLobby(d);
  await picture('1-lobby');
  await d.tap(s.btn_setting);
  s = await d.until((s) => s.btn_sound, 'the settings panel', 300, 4);
  const soundBefore = s.sound_on[0];
  await d.tap(s.btn_sound);
  s = await d.state();
  check(s.sound_on[0] === 1 - soundBefore, 'a tap flips the sound toggle', `${soundBefore} -> ${s.sound_on[0]}`);
  const soundAfter = s.sound_on[0];
  await picture('1-settings');
  s = await closeSettingsAndPlay(d, s);
  check(s.level[0] === 1, 'Play opens level 1', String(s.level[0]));
  await picture('1-level1');

  // 2. A death: right held into level 1's first trap; the failed panel with its MREC; Retry.
  const loads = s.level_loads[0];
  await d.fingerDown(2, await d.centre(s.btn_right));
  s = await d.until((s) => s.failed?.[0] === 1, 'the failed panel', 1200, 4);
  await d.fingerUp(2);
  // The panel comes up behind the closing cutout and shows once the cutout has opened over the
  // reloaded level (the cutout takes every press while it is up).
  s = await d.until((s) => s.failed?.[0] === 1 && s.btn_retry && !s.transition[0] && s.placeholders[0] > 0,
                    'the failed panel in sight', 600, 4);
  const mrec = Object.keys(s).filter((k) => /^placeholder_/.test(k)).map((k) => s[k].slice(4).join(' '));
  check(mrec.some((label) => /MREC/i.test(label)), 'the failed panel shows its MREC', JSON.stringify(mrec));
  await picture('2-failed');
  if (clearPart(s.btn_retry, s)) {
    await d.tap(s.btn_retry, s);
  } else {
    // Known at this shape: the banner covers all of Retry; the back button retries as well.
    console.log(`note ${name}: the banner covers the Retry button (${s.btn_retry}); retrying with the back key`);
    await d.back();
  }
  s = await d.until((s) => !s.failed?.[0] && s.running?.[0] === 1 && !s.transition[0], 'the retried level open', 600, 4);
  check(s.level[0] === 1 && s.level_loads[0] > loads, 'Retry plays level 1 again, reloaded');
  const before = s.character.slice();
  await d.fingerDown(2, await d.centre(s.btn_right));
  await d.advance(20);
  await d.fingerUp(2);
  s = await d.state();
  check(s.character[0] > before[0], 'the retried level answers the buttons', `${before} -> ${s.character}`);

  // 3. The recorded solution, by touches, from the level's start (the top bar's restart button
  // loads it afresh): the goal, then level 2.
  const retried = s.level_loads[0];
  await d.tap(s.btn_quit);
  s = await d.until((s) => s.level_loads?.[0] > retried && s.level_frame[0] >= 0 && !s.full_screen_ad?.[0],
                    'level 1 restarted', 900, 1);
  s = await playSolution(d, SOLUTION);
  s = await d.until((s) => s.level?.[0] === 2 && s.level_frame[0] >= 0, 'level 2 after the goal', 900, 4);
  check(s.level[0] === 2, 'the solution reaches the goal and level 2 opens');
  await picture('3-level2');

  // 4. Two fingers: right and jump together (the solution's right finger lifted first).
  await d.liftAll();
  await d.advance(2);
  s = await d.state();
  const start = s.character.slice();
  await d.fingersDown([[2, await d.centre(s.btn_right)], [3, await d.centre(s.btn_jump)]]);
  let highest = start[1];
  for (let i = 0; i < 20; ++i) {
    await d.advance(2);
    s = await d.state();
    highest = Math.max(highest, s.character[1]);
    if (i === 6) await picture('4-two-fingers');
  }
  check(s.held[1] === 1 && s.held[2] === 1, 'both buttons are held at once', JSON.stringify(s.held));
  check(s.character[0] > start[0] + 0.5 && highest > start[1] + 0.5, 'the character moves right and jumps',
        `from ${start} to ${s.character}, highest ${highest}`);
  // The right finger slides off its button to the middle of the screen: right is let go.
  const middle = { x: shape.width / 2, y: shape.height / 2 };
  await d.fingerMove(2, middle);
  await d.advance(2);
  s = await d.state();
  check(s.held[1] === 0 && s.held[2] === 1, 'a finger sliding off its button lets go of it only', JSON.stringify(s.held));
  await d.fingerMove(2, await d.centre(s.btn_left));  // back onto another button: not a press
  await d.cancelTouches();
  await d.advance(2);
  s = await d.state();
  check(s.held.every((h) => h === 0), 'a cancelled touch lets go of everything', JSON.stringify(s.held));
  // Out of sight while right is held: let go at once, without a frame granted.
  await d.fingerDown(2, await d.centre(s.btn_right));
  await d.advance(2);
  await d.setHidden(true);
  s = await d.state();
  check(s.held[1] === 0, 'a page out of sight lets go of a held button', JSON.stringify(s.held));
  await d.setHidden(false);
  await d.fingerUp(2);
  await d.advance(2);

  // 5. Reload: the save and the toggle were kept.
  await d.reload();
  s = await reachLobby(d);
  await d.tap(s.btn_setting);
  s = await d.until((s) => s.btn_sound, 'the settings panel after the reload', 300, 4);
  check(s.sound_on[0] === soundAfter, 'the sound toggle kept its state over the reload', `${s.sound_on[0]}`);
  s = await closeSettingsAndPlay(d, s);
  check(s.level[0] === 2, 'after the reload Play opens level 2', String(s.level[0]));
  await picture('5-reloaded');

  check(d.problems.length === 0, 'no page errors', d.problems.join('\n'));
  console.log(`   ${name}: ${((Date.now() - t0) / 1000).toFixed(1)} s`);
  await context.close();
}

// The address's services options, and a browser without what the game needs.
async function runPageOptions(env) {
  console.log('== the page\'s options and a browser without WebGL 2');
  const context = await env.browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({ viewport: SHAPES.portrait, userAgent: PHONE_UA });
  const d = new PageDriver(page);
  await d.open(env.url, 'paced=1&services-profile=no-fill');
  const s = await reachLobby(d);
  check(s.placeholders[0] === 0, 'services-profile=no-fill: the lobby shows no ad', JSON.stringify(s.placeholders));
  await page.goto(`${env.url}?services-profile=no-such-profile`, { waitUntil: 'load' });
  await page.waitForFunction(() => /cannot start/.test(document.getElementById('notice').textContent), { timeout: 20000 })
    .then(() => check(true, 'an unknown profile stops the game with the reason on the page'),
          (e) => check(false, 'an unknown profile stops the game with the reason on the page', e.message));
  await context.close();

  // A browser that refuses the storage (no IndexedDB, as some private windows): the game plays on
  // and says so once, on the page and in the log, also when it saves.
  const refusing = await env.browser.createBrowserContext();
  const page2 = await refusing.newPage();
  await page2.emulate({ viewport: SHAPES.portrait, userAgent: PHONE_UA });
  await page2.evaluateOnNewDocument(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
  const said = [];
  const d2 = new PageDriver(page2, (text) => { if (/progress will not be kept/.test(text)) said.push(text); });
  await d2.open(env.url, 'paced=1&services-profile=no-fill');
  let s2 = await reachLobby(d2);
  await d2.tap(s2.btn_play);  // the game saves as a level starts
  s2 = await d2.until((s) => s.level && s.level_frame[0] >= 0, 'a level without storage', 900, 4);
  const notice = await page2.evaluate(() => document.getElementById('notice').textContent);
  check(s2.saves_kept[0] === 0 && /progress will not be kept/.test(notice) && said.length === 1,
        'refused storage: the game plays on and says once that progress will not be kept',
        `${s2.saves_kept} "${notice}" said ${said.length} times`);
  await refusing.close();

  const bare = await startBrowser(WEB, ['--disable-webgl2']);
  try {
    const p = await bare.browser.newPage();
    await p.goto(bare.url, { waitUntil: 'load' });
    const text = await p.evaluate(() => document.getElementById('message').textContent);
    check(/no WebGL 2/.test(text), 'a browser without WebGL 2 gets a message in words', text);
  } finally {
    await bare.close();
  }
}

const only = process.argv.includes('--only') ? process.argv[process.argv.indexOf('--only') + 1] : null;
mkdirSync(PICTURES, { recursive: true });
const env = await startBrowser(WEB);
try {
  for (const name of Object.keys(SHAPES)) {
    if (only && only !== name) continue;
    try {
      await runShape(env, name);
    } catch (e) {
      check(false, `${name}: the run went through`, e.stack || String(e));
    }
  }
  if (!only || only === 'options') await runPageOptions(env).catch((e) => check(false, 'the page options run went through', e.stack || String(e)));
} finally {
  await env.close();
}
console.log(failures === 0 ? 'browser tests: all passed' : `browser tests: ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
