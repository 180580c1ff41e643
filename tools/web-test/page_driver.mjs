// The page driver shared by the browser tests and benchmarks: Debian's chromium (headless, through
// puppeteer-core: no browser download), the page served from build/web, and the moves of a player
// on a phone: taps and held fingers sent as touch events at the on-screen rectangles the game
// publishes (app/web/page_hooks.h).
//
// The page runs paced (?paced=1): the game advances only by the frames granted here, 1/60 s each,
// so a touch sent between frames lands on the frame chosen, as a recorded solution needs.
import puppeteer from 'puppeteer-core';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from '../web/serve.mjs';

export const CHROMIUM = process.env.GREMBLE_CHROMIUM || '/usr/bin/chromium';
export const PHONE_UA = 'Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) ' +
  'Chrome/120.0 Mobile Safari/537.36';
export const SHAPES = {
  portrait: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  landscape: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
};

// The browser and the page's server; close() ends both and removes the browser's profile.
export async function startBrowser(webDir, extraArgs = []) {
  const server = await serve(webDir, 0);
  const profile = mkdtempSync(join(tmpdir(), 'gremble-chromium-'));
  // Root has no user namespace sandbox for chromium; anyone else keeps it.
  const args = ['--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'];
  if (process.geteuid && process.geteuid() === 0) args.push('--no-sandbox');
  args.push(...extraArgs);
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, userDataDir: profile, args });
  return {
    browser,
    url: `http://127.0.0.1:${server.address().port}/`,
    async close() {
      await browser.close();
      server.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// The state's lines as { key: [values...] } (numbers where numeric).
export function parseState(text) {
  const out = {};
  for (const line of text.split('\n')) {
    if (!line) continue;
    const [key, ...rest] = line.split(' ');
    out[key] = rest.map((w) => (w !== '' && !Number.isNaN(Number(w)) ? Number(w) : w));
  }
  return out;
}

// The browser's own lines that are no fault of the page: the game's reachability check and ad
// requests find no network on this machine, and chromium notes that a touchcancel (which cannot be
// cancelled) was asked to be.
const BROWSER_NOTES = [/^Failed to load resource: net::/, /Ignored attempt to cancel a touchcancel event/];

export class PageDriver {
  constructor(page, log) {
    this.page = page;
    this.log = log;
    this.cdp = null;
    this.fingers = new Map();  // touch id -> {x, y} in CSS pixels
    this.problems = [];
    page.on('pageerror', (e) => this.problems.push('page error: ' + e.message));
    page.on('console', (m) => {
      if (m.type() === 'error' && !BROWSER_NOTES.some((note) => note.test(m.text())))
        this.problems.push('console error: ' + m.text());
      if (log) log(m.text());
    });
  }

  async open(url, query = 'paced=1') {  // query: the address's parameters
    this.cdp = this.cdp || await this.page.createCDPSession();
    await this.page.goto(`${url}?${query}`, { waitUntil: 'load' });
    await this.waitRunning();
  }

  async reload() {
    this.fingers.clear();
    await this.page.reload({ waitUntil: 'load' });
    await this.waitRunning();
  }

  async waitRunning() {
    await this.page.waitForFunction(() => window.Module && Module.calledRun &&
      /^frame /m.test(Module.ccall('gremble_state', 'string', [], [])), { polling: 50, timeout: 30000 });
  }

  async state() {
    return parseState(await this.page.evaluate(() => Module.ccall('gremble_state', 'string', [], [])));
  }

  // Grants `n` frames and waits until they ran.
  async advance(n = 1) {
    await this.page.evaluate(async (n) => {
      const frame = () => Number(/^frame (\d+)/m.exec(Module.ccall('gremble_state', 'string', [], []))[1]);
      const target = frame() + n;
      Module.ccall('gremble_grant_frames', null, ['number'], [n]);
      while (frame() < target) await new Promise((r) => requestAnimationFrame(r));
    }, n);
  }

  // Advances frame by frame (in steps of `step`) until `done(state)`; the state that did it.
  async until(done, what, maxFrames = 3000, step = 4) {
    for (let spent = 0; spent <= maxFrames; spent += step) {
      const s = await this.state();
      if (done(s)) return s;
      await this.advance(step);
    }
    const s = await this.state();
    throw new Error(`not reached in ${maxFrames} frames: ${what}\n${JSON.stringify(s)}`);
  }

  // The centre of a state rectangle (framebuffer pixels from the lower left) in CSS pixels.
  async centre(rect) {
    const [x, y, w, h] = rect;
    const box = await this.page.evaluate(() => {
      const r = Module.canvas.getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height,
               pw: Module.canvas.width, ph: Module.canvas.height };
    });
    return { x: box.left + (x + w / 2) * box.width / box.pw, y: box.top + (box.ph - (y + h / 2)) * box.height / box.ph };
  }

  // touchStart and touchMove list every finger down: against the list before, a new finger goes down
  // and one that moved moves. touchEnd lists the fingers lifted (this chromium lifts those alone; an
  // empty list lifts all).
  async touch(type, fingers = this.fingers) {
    const touchPoints = [...fingers].map(([id, p]) => ({ x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1 }));
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  async fingerDown(id, point) {
    this.fingers.set(id, point);
    await this.touch('touchStart');
  }

  async fingersDown(points) {  // several fingers in one event: [[id, point], ...]
    for (const [id, p] of points) this.fingers.set(id, p);
    await this.touch('touchStart');
  }

  async fingerMove(id, point) {
    this.fingers.set(id, point);
    await this.touch('touchMove');
  }

  async fingerUp(id) {
    const at = this.fingers.get(id);
    if (!at) return;
    this.fingers.delete(id);
    await this.touch('touchEnd', new Map([[id, at]]));
  }

  // Every finger lifted at once.
  async liftAll() {
    this.fingers.clear();
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  async cancelTouches() {
    this.fingers.clear();
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
  }

  // A tap: down, a few frames, up, a few frames. With the state, on a part of the rectangle that no
  // ad placeholder covers (the player taps what they can see), its centre when that is clear.
  async tap(rect, state = null, id = 9) {
    const target = state ? clearPart(rect, state) : rect;
    if (!target) throw new Error(`every part of ${rect} is under an ad placeholder`);
    await this.fingerDown(id, await this.centre(target));
    await this.advance(3);
    await this.fingerUp(id);
    await this.advance(3);
  }

  // The back key (a phone's back button reaches the page as Escape).
  async back() {
    await this.page.keyboard.press('Escape');
    await this.advance(3);
  }

  // The page's visibility as the browser reports it when a tab is left or the phone is locked.
  async setHidden(hidden) {
    await this.page.evaluate((hidden) => {
      Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: hidden ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  }

  // The tab out of sight for real: another tab of the same browser brought to the front, as a player
  // switching tabs does (its animation frames stop, so no frame can be granted meanwhile).
  async hideTab() {
    this.cover = this.cover || await this.page.browserContext().newPage();
    await this.cover.bringToFront();
    await this.page.waitForFunction(() => document.hidden, { polling: 20, timeout: 5000 });
  }

  async showTab() {
    await this.page.bringToFront();
    await this.page.waitForFunction(() => !document.hidden, { polling: 20, timeout: 5000 });
  }

  // The phone turned (or the window resized) to a shape of SHAPES, the fingers staying down. After a
  // viewport change chromium's touch emulation takes only a cancel for the touches begun before it
  // (an end is refused), so lifting them then is cancelTouches().
  async setShape(shape) {
    await this.page.setViewport(shape);
  }

  async screenshot(path) {
    await this.page.screenshot({ path });
  }
}

// The lobby, past the consent dialog and any app-open ad, which the player closes.
export async function reachLobby(d) {
  return d.until((s) => {
    if (s.btn_play && !s.consent?.[0] && !s.full_screen_ad?.[0] && !s.transition?.[0]) return true;
    return false;
  }, 'the lobby', 1500, 8).catch(async (e) => {
    const s = await d.state();
    if (s.btn_accept) { await d.tap(s.btn_accept); return reachLobby(d); }
    if (s.btn_close) { await d.tap(s.btn_close); return reachLobby(d); }
    throw e;
  });
}

// A small rectangle around a point of `rect` outside every placeholder of the state; none when the
// placeholders cover all of it.
export function clearPart(rect, state) {
  const covers = Object.keys(state).filter((k) => /^placeholder_\d+$/.test(k)).map((k) => state[k].slice(0, 4));
  const inside = (x, y, [rx, ry, rw, rh]) => x >= rx && x <= rx + rw && y >= ry && y <= ry + rh;
  const [x, y, w, h] = rect;
  const steps = [0.5, 0.3, 0.7, 0.15, 0.85, 0.05, 0.95];
  for (const fy of steps)
    for (const fx of steps) {
      const px = x + fx * w, py = y + fy * h;
      if (!covers.some((c) => inside(px, py, c))) return [px - 1, py - 1, 2, 2];
    }
  return null;
}

// A recorded solution's events: [{frame, button, down}] (content/solutions/*.txt).
export function parseSolution(text) {
  const events = [];
  for (const raw of text.split('\n')) {
    const line = raw.replace(/#.*/, '').trim();
    if (!line) continue;
    const [frame, button, what] = line.split(/\s+/);
    events.push({ frame: Number(frame), button, down: what === 'down' });
  }
  return events;
}

export const FINGER_OF = { left: 1, right: 2, jump: 3 };

// Plays a level's solution from the level's first frame by touches on its hold buttons: each button
// one finger, pressed at the centre of the button's rectangle. Returns the state after the last event.
export async function playSolution(d, events) {
  let s = await d.until((s) => s.level_frame && s.level_frame[0] >= 0 && s.btn_right, 'the level open', 600, 1);
  for (let i = 0; i < events.length;) {
    const frame = events[i].frame;
    const at = s.level_frame[0];
    if (frame - 1 > at) await d.advance(frame - 1 - at);
    s = await d.state();
    if (s.level_frame[0] !== frame - 1) throw new Error(`the level is at frame ${s.level_frame[0]}, not ${frame - 1}`);
    for (; i < events.length && events[i].frame === frame; ++i) {
      const e = events[i];
      const id = FINGER_OF[e.button];
      if (e.down) await d.fingerDown(id, await d.centre(s['btn_' + e.button]));
      else await d.fingerUp(id);
    }
    await d.advance(1);
    s = await d.state();
  }
  return s;
}
