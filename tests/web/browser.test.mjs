// The browser build in Debian's Chromium, headless, driven through its DevTools protocol: the page
// is served from build/web by Python's http.server on a port of this machine's loopback; taps are
// real touch events. Screenshots go to build/web/screenshots.
// Run: node --test tests/web/   (after scripts/web build)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const site = path.join(root, 'build/web');
const shots = path.join(site, 'screenshots');
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tunas-chromium-'));
const chromium = process.env.TUNAS_CHROMIUM || '/usr/bin/chromium';
const phone = { width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true, isMobile: true, isLandscape: true };
const tablet = { width: 1180, height: 820, deviceScaleFactor: 2, hasTouch: true, isMobile: true, isLandscape: true };

let server;
let port;
let browser;
const figures = [];

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.once('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const p = s.address().port;
      s.close(() => resolve(p));
    });
  });
}

async function serve() {
  server = spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1', String(port)], { cwd: site, stdio: 'ignore' });
  for (let i = 0; i < 100; i++) {
    const up = await new Promise((resolve) => {
      const c = net.connect(port, '127.0.0.1', () => { c.end(); resolve(true); });
      c.on('error', () => resolve(false));
    });
    if (up) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error('the page server did not start');
}

function stopServing() {
  if (server) server.kill();
  server = null;
}

async function launch() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: profile, args });
}

async function open(viewport = phone) {
  const page = await browser.newPage();
  page.on('pageerror', (e) => console.log('page error:', e.message));
  page.errors = [];
  page.on('console', (m) => {
    if (m.type() !== 'error') return;
    page.errors.push(m.text());
    console.log('page console:', m.text());
  });
  await page.setViewport(viewport);
  return page;
}

const probe = (page, q) => page.evaluate((q) => (window.Module && Module.tunasProbe ? Module.tunasProbe(q) : 'error: loading'), q);

async function waitFor(page, what, test, timeout = 60000) {
  const start = Date.now();
  for (;;) {
    const v = await what();
    if (test(v)) return v;
    if (Date.now() - start > timeout) throw new Error(`gave up waiting (last: ${v})`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

const waitScene = (page, name, timeout) => waitFor(page, () => probe(page, 'scene'), (s) => s === name, timeout);

// A real touch at a point given in canvas pixels.
async function touchAt(page, xy) {
  const [x, y] = xy.split(' ').map(Number);
  assert.ok(Number.isFinite(x) && Number.isFinite(y), `no place to tap: ${xy}`);
  const ratio = await page.evaluate(() => Module.canvas.width / Module.canvas.clientWidth);
  await page.touchscreen.tap(x / ratio, y / ratio);
}

// Taps an object once it is shown ("at:/Path"), or the first component that matches ("where:...").
async function tap(page, question) {
  if (question.startsWith('at:')) {
    await waitFor(page, () => probe(page, `active:${question.slice(3)}`), (v) => v === 'true', 15000);
  }
  const at = await waitFor(page, () => probe(page, question), (v) => !v.startsWith('error'), 15000);
  await touchAt(page, at);
}

const frontIs = (page, state) => page.evaluate((state) => document.getElementById('front').classList.contains(state), state);

// Loads the page and, where the browser asks for a gesture before sound, touches the start button.
async function start(page, load = () => page.goto(`http://127.0.0.1:${port}/index.html`)) {
  const t0 = Date.now();
  await load();
  await page.waitForFunction(() => ['ready', 'gone'].some((c) => document.getElementById('front').classList.contains(c)),
    { timeout: 90000 });
  const ready = Date.now() - t0;
  if (await frontIs(page, 'ready')) {
    const box = await (await page.$('#play')).boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await page.waitForFunction(() => document.getElementById('front').classList.contains('gone'));
  }
  return ready;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const shot = (page, name) => page.screenshot({ path: path.join(shots, `${name}.png`) });

before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'index.wasm')), 'build/web has no game: run scripts/web build first');
  fs.mkdirSync(shots, { recursive: true });
  port = await freePort();
  await serve();
  await launch();
});

after(async () => {
  if (browser) await browser.close();
  stopServing();
  fs.rmSync(profile, { recursive: true, force: true });
  for (const f of figures) console.log(`figure: ${f}`);
});

test('a child taps through the start, home, a flash card and a quiz to its stars', async () => {
  const page = await open(phone);
  const ready = await start(page);
  await waitScene(page, 'preloader');
  const home = await page.evaluate(() => new Promise((resolve) => {
    const poll = () => (Module.tunasProbe('scene') === 'home' ? resolve(performance.now()) : requestAnimationFrame(poll));
    poll();
  }));
  figures.push(`first frame drawn (start button shown) ${ready} ms after loading began`);
  figures.push(`first frame of home ${Math.round(home)} ms after navigation (the splash waits 2 s and a touch)`);
  assert.equal(await probe(page, 'pref:Total Star Collected'), '0');
  await sleep(1500);
  await shot(page, 'home_844x390_dpr3');

  // A flash card: Belajar, Huruf, the first card built, then the next one.
  await tap(page, 'at:/Canvas/Menu/BtnBelajar');
  await sleep(800);
  await tap(page, 'at:/Canvas/PanelBelajar/Card/Items/BtnHuruf');
  await waitScene(page, 'belajar huruf');
  await tap(page, 'at:/Canvas/BtnNext');  // shown once the card has been spelled and spoken
  await waitFor(page, () => probe(page, 'where:GameManager.flashCardIndex == 1'), (v) => !v.startsWith('error'), 5000);
  await shot(page, 'flash_card_844x390_dpr3');
  await tap(page, 'at:/Canvas/BtnBack');
  await waitScene(page, 'home');
  await sleep(1500);

  // A quiz answered right to its end: ten questions, three stars.
  await tap(page, 'at:/Canvas/Menu/BtnKuiz');
  await sleep(800);
  await tap(page, 'at:/Canvas/PanelKuiz/Card/Items/BtnHurufBesar');
  await waitScene(page, 'kuiz huruf besar');
  for (let q = 1; q <= 10; q++) {
    await waitFor(page, () => probe(page, `where:GameManagerSiapaSaya.totalCurrentQuestion == ${q}`), (v) => !v.startsWith('error'), 15000);
    await sleep(1300);
    if (q === 4) await shot(page, 'quiz_844x390_dpr3');
    await tap(page, 'where:FlashCardID.id == GameManagerSiapaSaya.flashCardIndex');
    await waitFor(page, () => probe(page, `where:GameManagerSiapaSaya.totalCorrectAnswer == ${q}`), (v) => !v.startsWith('error'), 5000);
  }
  const stars = await waitFor(page, () => probe(page, 'pref:Total Star Collected'), (v) => v !== '0', 15000);
  assert.equal(stars, '3');
  await sleep(2500);
  await shot(page, 'quiz_stars_844x390_dpr3');
  // Kept in the browser's storage, not only in the page's memory.
  await waitFor(page, () => page.evaluate(() => Module.tunasSyncs), (n) => n > 0, 10000);
  const lost = page.errors.filter((e) => e.includes('cannot keep progress'));
  assert.equal(lost.length, 0, `a copy to the storage failed: ${lost.join('; ')}`);
  await page.close();
});

test('the stars are still there after a reload and after the browser is closed and started again', async () => {
  let page = await open(phone);
  await start(page);
  await waitScene(page, 'preloader');
  assert.equal(await probe(page, 'pref:Total Star Collected'), '3');
  await start(page, () => page.reload());
  assert.equal(await probe(page, 'pref:Total Star Collected'), '3');
  await page.close();

  await browser.close();
  await launch();
  page = await open(phone);
  await start(page);
  assert.equal(await probe(page, 'pref:Total Star Collected'), '3');
  await page.close();
});

test('with the network cut the installed game still starts and reaches home', async () => {
  let page = await open(phone);
  await start(page);
  // The first visit's worker has kept every file.
  await page.waitForFunction(async () => {
    const reg = await navigator.serviceWorker.ready;
    const names = await caches.keys();
    return reg.active && names.some((n) => n.startsWith('tunas-'));
  }, { timeout: 60000 });
  await page.close();
  stopServing();
  page = await open(phone);
  await page.setOfflineMode(true);
  await start(page);
  await waitScene(page, 'home', 30000);
  assert.equal(await probe(page, 'pref:Total Star Collected'), '3');
  await page.close();
  await serve();
});

test('home and a quiz fill the screen at phone and tablet sizes', async () => {
  for (const [label, viewport] of [
    ['844x390_dpr2', { ...phone, deviceScaleFactor: 2 }],
    ['1180x820_dpr2', tablet],
    ['1180x820_dpr3', { ...tablet, deviceScaleFactor: 3 }],
  ]) {
    const page = await open(viewport);
    await start(page);
    await waitScene(page, 'home');
    // The canvas has as many pixels as the screen shows.
    const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    assert.deepEqual(size, [viewport.width * viewport.deviceScaleFactor, viewport.height * viewport.deviceScaleFactor]);
    await sleep(1500);
    await shot(page, `home_${label}`);
    await tap(page, 'at:/Canvas/Menu/BtnKuiz');
    await sleep(800);
    await tap(page, 'at:/Canvas/PanelKuiz/Card/Items/BtnHurufBesar');
    await waitScene(page, 'kuiz huruf besar');
    await sleep(2500);
    await shot(page, `quiz_${label}`);
    await page.close();
  }
});

// From home through Tentang and the grown-up check (two numbers of two digits, each confirmed) to
// the family voices page. Each tap waits a second: a loaded machine must have drawn the last one.
async function openFamilyVoices(page) {
  await sleep(1500);
  await tap(page, 'at:/Canvas/BtnIbuBapa');
  await waitScene(page, 'tentang');
  await sleep(800);
  await tap(page, 'at:/Canvas/Panel/BtnSuara');
  for (let number = 0; number < 2; number++) {
    for (let digit = 0; digit < 2; digit++) {
      await sleep(1000);
      await tap(page, 'where:Text.text == ParentGate.nextDigit');
    }
    await sleep(1000);
    await tap(page, 'at:/Canvas/IbuBapa/Gate/Box/KeyOk');
  }
  await waitScene(page, 'suara keluarga');
}

test('the family voices page says plainly when the browser gives no microphone', async () => {
  const page = await open(tablet);
  await start(page);
  await waitScene(page, 'home');
  await openFamilyVoices(page);
  await sleep(1000);
  await shot(page, 'suara_keluarga_1180x820_dpr2');
  await tap(page, 'at:/Canvas/Panel/Bar/BtnRecord');
  // Headless Chromium has no microphone to give: one of the page's plain messages, never a hang.
  await waitFor(page, () => probe(page, 'where:VoiceRecorder.phase == Problem'), (v) => !v.startsWith('error'), 20000);
  const messages = [
    'Tiada mikrofon ditemui pada peranti atau pelayar ini. Sambungkan mikrofon, kemudian cuba lagi.',
    'Tunas tidak dibenarkan menggunakan mikrofon. Benarkan mikrofon dalam tetapan peranti atau pelayar, kemudian cuba lagi.',
    'Mikrofon tidak menghantar sebarang bunyi. Benarkan mikrofon untuk Tunas dalam tetapan peranti atau pelayar, kemudian cuba lagi.',
  ];
  const shown = [];
  for (const m of messages) if (!(await probe(page, `where:Text.text == ${m}`)).startsWith('error')) shown.push(m);
  assert.equal(shown.length, 1, 'one message about the microphone is on the panel');
  figures.push(`family voices in the browser without a microphone: "${shown[0]}"`);
  await shot(page, 'suara_keluarga_tiada_mikrofon_1180x820_dpr2');
  await tap(page, 'at:/Canvas/Recorder/Box/BtnCancel');
  await waitFor(page, () => probe(page, 'active:/Canvas/Recorder'), (v) => v === 'false', 5000);
  assert.equal(await probe(page, 'scene'), 'suara keluarga');
  await page.close();
});

test('with a microphone the family records a letter in the browser and the take is kept', async () => {
  // Chromium's own test microphone (a tone), its permission granted without asking.
  const micProfile = fs.mkdtempSync(path.join(os.tmpdir(), 'tunas-chromium-mic-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required',
    '--use-fake-ui-for-media-stream', '--use-fake-device-for-media-stream'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const micBrowser = await puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: micProfile, args });
  try {
    const page = await micBrowser.newPage();
    page.on('pageerror', (e) => console.log('page error:', e.message));
    await page.setViewport(phone);
    await start(page);
    await waitScene(page, 'home');
    await openFamilyVoices(page);
    await sleep(800);
    await tap(page, 'at:/Canvas/Panel/Bar/BtnRecord');
    await waitFor(page, () => probe(page, 'where:VoiceRecorder.phase == Listening'), (v) => !v.startsWith('error'), 10000);
    await sleep(1500);
    await shot(page, 'suara_keluarga_rakam_844x390_dpr3');
    const outcome = await waitFor(page, async () => {
      for (const phase of ['Reviewing', 'Problem'])
        if (!(await probe(page, `where:VoiceRecorder.phase == ${phase}`)).startsWith('error')) return phase;
      return 'listening';
    }, (v) => v !== 'listening', 15000);
    await shot(page, 'suara_keluarga_dengar_844x390_dpr3');
    assert.equal(outcome, 'Reviewing', 'the test microphone was heard');
    await tap(page, 'at:/Canvas/Recorder/Box/BtnKeep');
    await waitFor(page, () => probe(page, 'where:Text.text == keluarga'), (v) => !v.startsWith('error'), 5000);
    // Kept in the child's folder in the browser's storage.
    const files = await page.evaluate(() => FS.readdir('/data/profiles/1/suara_keluarga'));
    assert.ok(files.includes('huruf_a-1.wav'), `kept: ${files}`);
    await waitFor(page, () => page.evaluate(() => Module.tunasSyncs), (n) => n > 0, 10000);
    await page.close();
  } finally {
    await micBrowser.close();
    fs.rmSync(micProfile, { recursive: true, force: true });
  }
});
