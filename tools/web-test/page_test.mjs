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
// Then bad input on a portrait phone (5, 6 and 10 fingers at once; touches that start or end outside
// the canvas under a notch; a turn of the phone in a level and in a transition; the tab out of sight
// over the app-open ad, in a transition and in a level), each leaving nothing held, the time scale 1
// and the level playable; a broken and a missing level file (the console gives the desktop's reason
// and the game goes on); the address's services options (a profile by name; an unknown one), a
// browser that refuses the storage and one without WebGL 2. Pictures of each step go to docs/web/<shape>-<step>.png. Exit status 0 when every check holds.
//   node tools/web-test/page_test.mjs [--only portrait|landscape|bad-input|broken-content|options]
import { readFileSync, mkdirSync, mkdtempSync, cpSync, writeFileSync, rmSync, existsSync } from 'node:fs';
import { spawnSync } from 'node:child_process';
import { tmpdir } from 'node:os';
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

// Bad input and failure, on a portrait phone: many fingers at once, touches that start or end outside
// the canvas, a rotation in a level and in a transition, a page out of sight in a transition and over
// an ad. After each the game must be sound (nothing held, the time scale 1) and the level playable.
async function runBadInput(env) {
  console.log('== bad input: many fingers, outside the canvas, rotations, a hidden page');
  const context = await env.browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({ viewport: SHAPES.portrait, userAgent: PHONE_UA });
  // The remote values ask for the app-open ad on a first launch (answered here, from the page's origin).
  await page.setRequestInterception(true);
  page.on('request', (r) => (r.url().endsWith('/remote.json')
    ? r.respond({ status: 200, contentType: 'application/json', body: '{"show_open_ads_first_open": true}' })
    : r.continue()));
  const d = new PageDriver(page);
  await d.open(env.url, `paced=1&remote-config-url=${encodeURIComponent(env.url + 'remote.json')}`);

  // The tab out of sight while the app-open ad is up: back in sight, the ad closes as ever and the
  // lobby plays on at full speed.
  let s = await d.until((s) => s.full_screen_ad?.[0] === 1, 'the app-open ad', 1500, 8);
  await d.hideTab();
  await new Promise((r) => setTimeout(r, 300));
  await d.showTab();
  await d.advance(4);
  s = await d.state();
  check(s.full_screen_ad[0] === 1 && s.btn_close, 'a tab out of sight over an ad: the ad is still up, closable',
        JSON.stringify(s.full_screen_kind));
  await d.tap(s.btn_close);
  s = await reachLobby(d);
  check(s.time_scale[0] === 1, 'a tab out of sight over an ad: the lobby at time scale 1 after it', String(s.time_scale));
  await d.tap(s.btn_play);
  s = await inPlay(d, 'level 1 after the ad');

  // Fingers on the three hold buttons and the rest spread over the screen, then let go.
  const fingerCases = [
    { name: '5 fingers lifted one by one', count: 5, end: async (ids) => { for (const id of ids) await d.fingerUp(id); } },
    { name: '10 fingers lifted at once', count: 10, end: () => d.liftAll() },
    { name: '6 fingers cancelled', count: 6, end: () => d.cancelTouches() },
  ];
  for (const c of fingerCases) {
    s = await d.state();
    const points = [];
    for (let i = 0; i < c.count; ++i) {
      const button = ['btn_left', 'btn_right', 'btn_jump'][i];
      const at = button ? await d.centre(s[button])
                        : { x: SHAPES.portrait.width * (0.2 + 0.6 * (i % 4) / 3), y: SHAPES.portrait.height * (0.3 + 0.05 * i) };
      points.push([20 + i, at]);
    }
    await d.fingersDown(points);
    await d.advance(4);
    const during = (await d.state()).held;
    await c.end(points.map(([id]) => id));
    await d.advance(2);
    check(during.every((h) => h === 1), `${c.name}: the fingers on the buttons hold them`, JSON.stringify(during));
    s = await expectSound(d, c.name);
  }

  // A notch: the canvas starts below the top inset, so a touch can start outside it.
  await d.cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 60, topMax: 60 } });
  await d.advance(4);
  const top = await page.evaluate(() => Module.canvas.getBoundingClientRect().top);
  s = await d.state();
  const right = await d.centre(s.btn_right);
  const above = { x: right.x, y: top / 2 };
  const outsideCases = [
    { name: 'a touch from outside the canvas onto a button', from: above, to: right },
    { name: 'a touch from a button out of the canvas', from: right, to: above },
    { name: 'a touch from a button out of the window', from: right, to: { x: right.x, y: -40 } },
  ];
  check(top > 0, 'the canvas keeps clear of the top inset', String(top));
  for (const c of outsideCases) {
    await d.fingerDown(5, c.from);
    await d.advance(2);
    await d.fingerMove(5, c.to);
    await d.advance(2);
    const during = (await d.state()).held;
    check(during.every((h) => h === 0), `${c.name}: nothing is held outside the canvas`,
          JSON.stringify(during));
    await d.fingerUp(5);
    await d.advance(2);
    s = await expectSound(d, c.name);
  }
  await d.cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: {} });

  // Something under way when the phone turns or the page goes out of sight, then the level again.
  const restart = async () => {  // the top bar's restart: the cutout closes over the level and opens
    const s = await d.state();
    await d.tap(s.btn_quit);
    await d.until((s) => s.transition?.[0] === 1, 'the restart transition', 300, 1);
  };
  const holdRight = async () => {
    await d.fingerDown(2, await d.centre((await d.state()).btn_right));
    await d.advance(4);
  };
  const turn = async (shape) => {
    const held = d.fingers.size > 0;
    await d.setShape(SHAPES[shape]);
    await d.advance(2);
    const s = await d.state();
    check(s.window[0] === SHAPES[shape].width * 3 && s.window[1] === SHAPES[shape].height * 3,
          `the canvas follows the turn to ${shape}`, JSON.stringify(s.window));
    if (!held) return;
    // The buttons moved from under the finger: the turn lets go of it before the finger comes off.
    check(s.held.every((h) => h === 0), `a turn to ${shape} lets go of the finger held`, JSON.stringify(s.held));
    await d.cancelTouches();
  };
  const hide = async () => {
    await d.hideTab();
    const s = await d.state();
    check(s.held.every((h) => h === 0), 'a tab out of sight lets go of what is held', JSON.stringify(s.held));
    await new Promise((r) => setTimeout(r, 300));
    await d.showTab();
  };
  const underWayCases = [
    { name: 'a turn to landscape in a level, right held', start: holdRight, then: () => turn('landscape') },
    { name: 'a turn to portrait in a transition', start: restart, then: () => turn('portrait') },
    { name: 'a turn to landscape in a transition, right held', start: async () => { await holdRight(); await restart(); },
      then: () => turn('landscape') },
    { name: 'a page out of sight in a transition', start: restart, then: hide },
    { name: 'a page out of sight in a level, right held', start: holdRight, then: hide },
  ];
  for (const c of underWayCases) {
    await c.start();
    await c.then();
    if (d.fingers.size) await d.liftAll();
    await inPlay(d, c.name);
    s = await expectSound(d, c.name);
  }
  check(d.problems.length === 0, 'bad input: no page errors', d.problems.join('\n'));
  await context.close();
}

// The level played again after something went wrong: open, running, no transition or ad.
function inPlay(d, what) {
  return d.until((s) => s.level && s.level_frame[0] >= 0 && s.running?.[0] === 1 && !s.transition[0] &&
                        !s.full_screen_ad?.[0], `${what}: the level in play`, 900, 4);
}

// Nothing held, the time scale 1, and a finger on right moves the character (then one on left brings
// it back, so the cases never walk it into the level's first trap).
async function expectSound(d, what) {
  let s = await d.state();
  check(s.held.every((h) => h === 0) && s.time_scale[0] === 1, `${what}: nothing held, time scale 1`,
        `held ${s.held}, time scale ${s.time_scale}`);
  const before = s.character.slice();
  const hold = async (button) => {
    await d.fingerDown(2, await d.centre(s[button]));
    await d.advance(10);
    await d.fingerUp(2);
    await d.advance(2);
    s = await d.state();
  };
  await hold('btn_right');
  check(s.character[0] > before[0], `${what}: the level answers the buttons after`, `${before} -> ${s.character}`);
  await hold('btn_left');
  return s;
}

// A broken or missing level file in the page's packed content (rewritten in the page's file system
// before Play, as a bad download or a bad edit would leave it): the console gives the reason the
// desktop gives for the same file, and the game goes on: back to the lobby, and once the file is
// whole again Play opens the level.
const LEVEL_1 = '/content/resources/Level/Level_1.json';

// What the desktop program says of a content folder whose level 1 holds `text`: its reason, after
// "cannot be loaded: " (null when there is no desktop build to ask).
function desktopReason(text) {
  const program = join(ROOT, 'build', 'release', 'gremble');
  if (!existsSync(program)) return null;
  const copy = mkdtempSync(join(tmpdir(), 'gremble-content-'));
  try {
    cpSync(join(ROOT, 'content'), copy, { recursive: true });
    writeFileSync(join(copy, 'resources', 'Level', 'Level_1.json'), text);
    const run = spawnSync(program, ['--headless', '--level', '1'], {
      env: { ...process.env, GREMBLE_CONTENT_DIR: copy, SDL_AUDIODRIVER: 'dummy' }, encoding: 'utf8', timeout: 30000 });
    const said = /cannot be loaded: (.*)/.exec(run.stderr);
    return said ? said[1] : `(the desktop said: ${run.stderr.trim()})`;
  } finally {
    rmSync(copy, { recursive: true, force: true });
  }
}

async function runBrokenContent(env) {
  console.log('== a broken and a missing level file');
  const context = await env.browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({ viewport: SHAPES.portrait, userAgent: PHONE_UA });
  const errors = [];
  const d = new PageDriver(page, (text) => { if (/^error: /.test(text)) errors.push(text.slice(7)); });
  await d.open(env.url, 'paced=1&services-profile=no-fill');
  let s = await reachLobby(d);
  const whole = await page.evaluate((path) => FS.readFile(path, { encoding: 'utf8' }), LEVEL_1);
  const broken = '{"name": "Level_1", "objects": [';
  const cases = [  // text: the file's new content; null: the file is gone
    { name: 'a level file cut short', text: broken, reason: desktopReason(broken) },
    { name: 'a level file missing', text: null, reason: null },
  ];
  for (const c of cases) {
    errors.length = 0;
    await page.evaluate((path, text) => (text === null ? FS.unlink(path) : FS.writeFile(path, text)), LEVEL_1, c.text);
    await d.tap(s.btn_play);
    await d.advance(120);
    if (c.reason === null) check(errors.some((e) => /level 1\b/.test(e)), `${c.name}: the console says which level`, errors.join('\n'));
    else check(errors.includes(c.reason), `${c.name}: the console gives the desktop's reason`, `${c.reason}\nnot in\n${errors.join('\n')}`);
    s = await d.state();
    check(!s.level && s.level_loads[0] === 0, `${c.name}: no level is played`, JSON.stringify(s.level));
    await d.back();  // the player goes home
    s = await d.until((s) => s.btn_play && !s.transition[0], `${c.name}: the lobby again`, 600, 4);
  }
  await page.evaluate((path, text) => FS.writeFile(path, text), LEVEL_1, whole);
  await d.tap(s.btn_play);
  s = await inPlay(d, 'the level file whole again');
  check(s.level[0] === 1, 'the level file whole again: Play opens level 1', String(s.level));
  await expectSound(d, 'the level file whole again');
  check(d.problems.length === 0, 'broken content: no page errors', d.problems.join('\n'));
  await context.close();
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
  if (!only || only === 'bad-input') await runBadInput(env).catch((e) => check(false, 'the bad input run went through', e.stack || String(e)));
  if (!only || only === 'broken-content') await runBrokenContent(env).catch((e) => check(false, 'the broken content run went through', e.stack || String(e)));
  if (!only || only === 'options') await runPageOptions(env).catch((e) => check(false, 'the page options run went through', e.stack || String(e)));
} finally {
  await env.close();
}
console.log(failures === 0 ? 'browser tests: all passed' : `browser tests: ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
