// The game's page in headless Chromium (software WebGL through SwiftShader), held as a phone
// in landscape: 844x390 CSS pixels at scale 3, touch, mobile. It reads the game through the
// page's debug hook (Module._kr_web_state, Module._kr_web_button) and touches it only as a
// finger would.
//
//   node tests/web/phone_test.cjs --page build/web/page --out DIR --case NAME
//
// Cases:
//   race        the home page shows, a tap on START starts the race and the first touch
//               starts the audio, drags steer (a second finger does not), the race finishes
//               (with a revenge after a knock-out) and its result layer shows, the payout
//               and the icon cache are kept across a reload of the page, no log file is;
//               the canvas fills the screen in landscape, and held upright the page asks
//               for the phone to be turned
//   no-storage  IndexedDB missing, or refusing writes as when the quota is used up: the page
//               says once that progress can't be kept, and the game still plays
//   no-webgl2   no WebGL 2 context: the page says so, and the game does not start
//
// Screenshots go to DIR. The last line is "N passed, N failed".
'use strict';

const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { startServer } = require('../../web/serve.cjs');

const PHONE = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
// The page draws at most this many pixels per CSS pixel (web/page/loader.js).
const PAGE_PIXEL_RATIO = 1.5;
// Generous: a software rasteriser draws a few frames a second on a busy machine.
const HOME_TIMEOUT = 240e3;
const RACE_TIMEOUT = 900e3;
// Knock-outs on the way that the race case answers with a revenge.
const MAX_REVENGES = 3;

function parseArgs(argv) {
  const out = { page: 'build/web/page', out: 'build/web-test/shots', case: 'race', chromium: '/usr/bin/chromium' };
  for (let i = 0; i < argv.length; i += 2) {
    const key = argv[i].replace(/^--/, '');
    if (!(key in out) || argv[i + 1] === undefined) throw new Error(`unknown or incomplete option ${argv[i]}`);
    out[key] = argv[i + 1];
  }
  return out;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

class Phone {
  constructor(browser, page, url) {
    this.browser = browser;
    this.page = page;
    this.url = url;
    this.errors = [];
    this.log = [];
    page.on('pageerror', (e) => this.errors.push(e.message));
    page.on('console', (m) => this.log.push(m.text()));
  }

  static async open(browser, url, { beforeLoad } = {}) {
    const page = await browser.newPage();
    await page.emulate({ viewport: PHONE, userAgent: await browser.userAgent() });
    if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
    return new Phone(browser, page, url);
  }

  async state() {
    return this.page.evaluate(() =>
      window.Module && Module.calledRun ? JSON.parse(Module.UTF8ToString(Module._kr_web_state())) : null);
  }

  async button(name) {
    return this.page.evaluate((n) => {
      if (!window.Module || !Module.calledRun) return { found: false };
      return JSON.parse(Module.ccall('kr_web_button', 'string', ['string'], [n]));
    }, name);
  }

  // Polls the game until check(state) holds; the error names what it waited for.
  async waitFor(what, check, timeout) {
    const end = Date.now() + timeout;
    let last = null;
    for (;;) {
      last = await this.state();
      if (last && check(last)) return last;
      if (this.errors.length) throw new Error(`page error while waiting for ${what}: ${this.errors.join('; ')}`);
      if (Date.now() > end) {
        throw new Error(`no ${what} after ${timeout / 1000} s; the game said ${JSON.stringify(last)}\n` +
                        `last page lines:\n  ${this.log.slice(-15).join('\n  ')}`);
      }
      await sleep(250);
    }
  }

  // A finger's tap on the button, once it is there and can be pressed.
  async tap(name, timeout = 60e3) {
    const end = Date.now() + timeout;
    let b;
    while (!(b = await this.button(name)).found || !b.ready) {
      if (Date.now() > end) throw new Error(`no button ${name} to tap after ${timeout / 1000} s`);
      await sleep(250);
    }
    await this.page.touchscreen.tap(b.x * PHONE.width, b.y * PHONE.height);
  }

  async shot(dir, name) {
    const file = path.join(dir, name);
    await this.page.screenshot({ path: file });
    return file;
  }

  async storage() {
    return this.page.evaluate(() => ({ ...Module.kickriderStorage }));
  }

  async shown(id) {
    return this.page.evaluate((i) => {
      const e = document.getElementById(i);
      return e && getComputedStyle(e).display !== 'none' ? e.textContent : null;
    }, id);
  }
}

// Moves a held finger by dx CSS pixels in small steps, as a drag does.
async function drag(touch, from, dx, steps = 12) {
  for (let i = 1; i <= steps; i++) {
    await touch.move(from.x + (dx * i) / steps, from.y);
    await sleep(40);
  }
  return { x: from.x + dx, y: from.y };
}

// Drags of the held finger steer the rider; a second finger's drag does not. A crash or a
// knock-out throws the rider across the road, so a try it spoils returns false and is made
// again after the revenge.
async function steering(phone, finger, from, report) {
  const racingX = async () => {
    const s = await phone.state();
    return s.state === 'RACING' ? s.x : null;
  };
  const x0 = await racingX();
  let at = await drag(finger, from, 160);
  await sleep(900);
  const x1 = await racingX();
  at = await drag(finger, at, -320);
  await sleep(900);
  const x2 = await racingX();
  at = await drag(finger, at, 160);
  await sleep(900);
  const x3 = await racingX();
  const second = await phone.page.touchscreen.touchStart(PHONE.width * 0.3, PHONE.height * 0.6);
  await drag(second, { x: PHONE.width * 0.3, y: PHONE.height * 0.6 }, 250);
  await sleep(700);
  const x4 = await racingX();
  await second.end();
  if ([x0, x1, x2, x3, x4].includes(null)) {
    report.figure('steering', `spoilt by a knock-out (x ${[x0, x1, x2, x3, x4].join(', ')})`);
    return false;
  }
  check(x1 > x0 + 0.5, `a drag to the right should move the rider right: x went from ${x0} to ${x1}`);
  check(x2 < x1 - 0.5, `a drag to the left should move the rider left: x went from ${x1} to ${x2}`);
  check(Math.abs(x4 - x3) < 0.5, `a second finger's drag steered: x went from ${x3} to ${x4}`);
  report.figure('steering', `x ${x0.toFixed(2)} -> right ${x1.toFixed(2)} -> left ${x2.toFixed(2)}` +
                `, second finger ${x3.toFixed(2)} -> ${x4.toFixed(2)}`);
  return true;
}

function check(cond, message) {
  if (!cond) throw new Error(message);
}

const cases = {
  async race(browser, url, opts, report) {
    const phone = await Phone.open(browser, url);
    const started = Date.now();
    await phone.page.goto(url);
    let st = await phone.waitFor('home page', (s) => s.screen === 'PageHome', HOME_TIMEOUT);
    report.figure('page load to home page', `${((Date.now() - started) / 1000).toFixed(1)} s`);
    const storage = await phone.storage();
    check(storage.state === 'kept', `the page should keep progress in IndexedDB, but storage is ${storage.state}`);
    check((await phone.shown('storage')) === null, 'a storage warning shows although storage works');
    await sleep(1500);  // the home page's buttons fly in
    report.shot(await phone.shot(opts.out, 'web-home.png'));
    const before = { coins: st.coins, level: st.level };

    await phone.tap('btnStartGame');
    st = await phone.waitFor('race under way', (s) => s.state === 'RACING', 60e3);
    const audio = await phone.page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    check(audio === 'running', `the first touch should start the audio, but its context is ${audio}`);

    // One finger held low in the middle (holding speeds up); drags steer.
    const start = { x: PHONE.width / 2, y: PHONE.height * 0.75 };
    let finger = await phone.page.touchscreen.touchStart(start.x, start.y);
    await sleep(800);
    report.shot(await phone.shot(opts.out, 'web-race.png'));
    const fps = [];
    for (let i = 0; i < 3; i++) {
      await sleep(1000);
      const s = await phone.state();
      if (s.state === 'RACING') fps.push(s.fps);
    }
    if (fps.length) {
      fps.sort((a, b) => a - b);
      report.figure('frames per second mid-race', `${fps[Math.floor(fps.length / 2)]} (median of ${fps.length} seconds)`);
    }
    // Once the field has spread out: at the start the riders alongside block a drag.
    let steered = await steering(phone, finger, start, report);

    // Held on to the end of the race. Knocked off on the way, the rider takes its revenge as a
    // player would: the reel plays, START again, and a fresh finger holds on.
    let revenges = 0;
    for (;;) {
      st = await phone.waitFor('result layer', (s) => s.shown.some((v) => /^LayerResult/.test(v)), RACE_TIMEOUT);
      await finger.end();
      if (!st.shown.includes('LayerResultNormalFailed') || revenges === MAX_REVENGES) break;
      revenges += 1;
      await phone.tap('btnRevenge');
      await phone.waitFor('the revive layer after the reel', (s) => s.shown.includes('LayerRevive'), 60e3);
      await phone.tap('btnStartGame');
      await phone.waitFor('race under way again', (s) => s.state === 'RACING', 60e3);
      finger = await phone.page.touchscreen.touchStart(start.x, start.y);
      if (!steered) {
        await sleep(3000);
        steered = await steering(phone, finger, start, report);
      }
    }
    check(steered, `a knock-out spoilt every try at the steering (${revenges} revenges)`);
    report.figure('screens at the end', `${st.shown.join(', ')} (after ${revenges} revenges)`);
    report.shot(await phone.shot(opts.out, 'web-result.png'));
    check(st.shown.includes('LayerResultNormalSuccess'), `the race should be won by riding it out, but ${st.shown} show`);

    await phone.tap('btnContinue');
    st = await phone.waitFor('payout', (s) => s.coins > before.coins && s.level === before.level + 1, 60e3);
    const paid = { coins: st.coins, level: st.level };
    report.figure('payout', `coins ${before.coins} -> ${paid.coins}, level index ${before.level} -> ${paid.level}`);
    // The copy to IndexedDB is asynchronous: a reload before it ends would lose the write.
    await phone.page.waitForFunction(() => !Module.kickriderStorage.pending && Module.kickriderStorage.saves > 0,
                                     { timeout: 60e3 });

    // The log is the browser's console: none is written into the directory kept in IndexedDB.
    const kept = await phone.page.evaluate(() => Module.FS.readdir('/data'));
    check(!kept.some((f) => /\.log$/.test(f)), `a log file is kept with the progress: ${kept.join(', ')}`);
    check(kept.includes('icons'), `the garage's icons are not kept: ${kept.join(', ')}`);

    const linesBefore = phone.log.length;
    await phone.page.reload();
    st = await phone.waitFor('home page after the reload', (s) => s.screen === 'PageHome', HOME_TIMEOUT);
    check(st.coins === paid.coins && st.level === paid.level,
          `after the reload the wallet should be ${JSON.stringify(paid)}, but it is coins ${st.coins}, level ${st.level}`);
    const icons = phone.log.slice(linesBefore).find((l) => /RenderCarTexture: \d+ icons drawn/.test(l));
    check(icons && /: 0 icons drawn, [1-9]\d* read from the cache/.test(icons),
          `after the reload the garage's icons should come from IndexedDB: ${icons}`);
    report.figure('icons after the reload', icons.replace(/^.*RenderCarTexture: /, ''));

    // Landscape: the canvas fills the screen, no hint. Upright: the hint covers the game.
    const fill = await phone.page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { css: [c.clientWidth, c.clientHeight], drawn: [c.width, c.height], screen: [innerWidth, innerHeight] };
    });
    check(fill.css[0] === fill.screen[0] && fill.css[1] === fill.screen[1] &&
          fill.drawn[0] === Math.floor(PHONE.width * PAGE_PIXEL_RATIO) &&
          fill.drawn[1] === Math.floor(PHONE.height * PAGE_PIXEL_RATIO),
          `the canvas should fill the screen, drawn at ${PAGE_PIXEL_RATIO} pixels to a CSS pixel: ${JSON.stringify(fill)}`);
    check((await phone.shown('turn')) === null, 'the "Turn your phone" hint shows in landscape');
    await phone.page.setViewport({ ...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: false });
    const hint = await phone.shown('turn');
    check(hint && hint.includes('Turn your phone'), `no "Turn your phone" hint when held upright: ${hint}`);
    report.shot(await phone.shot(opts.out, 'web-portrait.png'));
    check(phone.errors.length === 0, `page errors: ${phone.errors.join('; ')}`);
  },

  async 'no-storage'(browser, url, opts, report) {
    const variants = {
      // As in a private window that has no IndexedDB at all.
      missing: () => Object.defineProperty(window, 'indexedDB', { get: () => undefined }),
      // Reading works, every write is refused as when the quota is used up.
      quota: () => {
        IDBObjectStore.prototype.put = function () {
          throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        };
      },
    };
    for (const [name, beforeLoad] of Object.entries(variants)) {
      const phone = await Phone.open(browser, url, { beforeLoad });
      await phone.page.goto(url);
      await phone.waitFor(`home page (${name})`, (s) => s.screen === 'PageHome', HOME_TIMEOUT);
      await phone.tap('btnStartGame');
      await phone.waitFor(`race under way (${name})`, (s) => s.state === 'RACING', 60e3);
      // The quota case fails at the first copy, which the game's first write starts.
      await phone.page.waitForFunction(() => Module.kickriderStorage.state === 'unavailable', { timeout: 60e3 });
      const note = await phone.shown('storage');
      check(note && /progress can't be kept/.test(note), `(${name}) no clear message that progress can't be kept: ${note}`);
      const notes = phone.log.filter((l) => /progress cannot be kept/.test(l)).length;
      check(notes === 1, `(${name}) the page should say it once, but said it ${notes} times`);
      check((await phone.shown('problem')) === null, `(${name}) the game stopped: ${await phone.shown('problem')}`);
      check(phone.errors.length === 0, `(${name}) page errors: ${phone.errors.join('; ')}`);
      report.shot(await phone.shot(opts.out, `web-no-storage-${name}.png`));
      await phone.page.close();
    }
  },

  async 'no-webgl2'(browser, url, opts, report) {
    const phone = await Phone.open(browser, url, {
      beforeLoad: () => {
        const get = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          return kind === 'webgl2' ? null : get.call(this, kind, ...rest);
        };
      },
    });
    await phone.page.goto(url);
    await phone.page.waitForFunction(() => getComputedStyle(document.getElementById('problem')).display !== 'none',
                                     { timeout: 30e3 });
    const text = await phone.shown('problem');
    check(/WebGL 2/.test(text), `the page should say WebGL 2 is missing, but says: ${text}`);
    const loaded = await phone.page.evaluate(() => !!document.querySelector('script[src="kickrider.js"]'));
    check(!loaded, 'the game was loaded without WebGL 2');
    check(phone.errors.length === 0, `page errors: ${phone.errors.join('; ')}`);
    report.shot(await phone.shot(opts.out, 'web-no-webgl2.png'));
  },
};

async function main() {
  const opts = parseArgs(process.argv.slice(2));
  const run = cases[opts.case];
  if (!run) throw new Error(`no case ${opts.case} (there are ${Object.keys(cases).join(', ')})`);
  fs.mkdirSync(opts.out, { recursive: true });
  const server = await startServer(opts.page, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await puppeteer.launch({
    executablePath: opts.chromium,
    headless: true,
    // Root needs --no-sandbox; WebGL runs on SwiftShader, as there is no GPU.
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--disable-dev-shm-usage'],
  });
  const report = {
    figure: (name, value) => console.log(`figure: ${name}: ${value}`),
    shot: (file) => console.log(`screenshot: ${file}`),
  };
  let failed = 0;
  try {
    await run(browser, url, opts, report);
    console.log(`ok: ${opts.case}`);
  } catch (e) {
    failed = 1;
    console.log(`FAILED: ${opts.case}: ${e.stack || e.message}`);
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`${1 - failed} passed, ${failed} failed`);
  process.exitCode = failed;
}

main().catch((e) => {
  console.log(`FAILED: ${e.message}`);
  console.log('0 passed, 1 failed');
  process.exitCode = 1;
});
