// The balloon frenzy's frame time in the browser build, headless Chromium at 1180 x 820, DPR 2:
// the time the game spends in a frame (events, update, draw) while the sky rains balloons, beside
// the same measure on the still home screen in the same run. Prints the figures.
// Run: node bench/web/frenzy.mjs   (after scripts/web build)
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const port = 8000 + (process.pid % 1000);
const server = spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1', String(port)],
  { cwd: path.join(root, 'build/web'), stdio: 'ignore' });
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tunas-bench-'));
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
if (process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile, args });
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
try {
  await sleep(500);
  const page = await browser.newPage();
  await page.setViewport({ width: 1180, height: 820, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  const probe = (q) => page.evaluate((q) => (window.Module && Module.tunasProbe ? Module.tunasProbe(q) : 'error'), q);
  const until = async (q, ok, ms = 60000) => {
    for (const end = Date.now() + ms; Date.now() < end; await sleep(50)) {
      const v = await probe(q);
      if (ok(v)) return v;
    }
    throw new Error(`no answer to ${q}`);
  };
  const tap = async (q) => {
    const [x, y] = (await until(q, (v) => !v.startsWith('error'), 10000)).split(' ').map(Number);
    const ratio = await page.evaluate(() => Module.canvas.width / Module.canvas.clientWidth);
    await page.touchscreen.tap(x / ratio, y / ratio);
  };
  await page.goto(`http://127.0.0.1:${port}/index.html`);
  await page.waitForFunction(() => ['ready', 'gone'].some((c) => document.getElementById('front').classList.contains(c)), { timeout: 90000 });
  if (await page.evaluate(() => document.getElementById('front').classList.contains('ready'))) {
    const b = await (await page.$('#play')).boundingBox();
    await page.touchscreen.tap(b.x + b.width / 2, b.y + b.height / 2);
  }
  await until('scene', (s) => s === 'home');
  await sleep(3000);
  await probe('frames');
  await sleep(4000);
  const still = (await probe('frames')).split(' ').map(Number);

  await tap('at:/Canvas/Menu/BtnPermainan');
  await sleep(900);
  await tap('at:/Canvas/PanelPermainan/Card/Items/BtnBelon');
  await until('scene', (s) => s === 'pecahkan belon');
  // Pops wanted balloons until the meter is full and the frenzy begins.
  for (const end = Date.now() + 120000; Date.now() < end;) {
    if (!(await probe('where:MiniGamePilihBelon.flagFrenzy == true')).startsWith('error')) break;
    const at = await probe('where:FlashCardPecahkanBuih.status == true');
    if (!at.startsWith('error')) await tap('where:FlashCardPecahkanBuih.status == true');
    await sleep(300);
  }
  await until('where:MiniGamePilihBelon.flagFrenzy == true', (v) => !v.startsWith('error'), 1000);
  await sleep(1000);
  await probe('frames');
  await sleep(4000);
  const frenzy = (await probe('frames')).split(' ').map(Number);
  await page.screenshot({ path: path.join(root, 'build/web/frenzy.png') });
  console.log(`still home:      ${still[0]} frames, mean ${still[1].toFixed(2)} ms, longest ${still[2].toFixed(2)} ms`);
  console.log(`balloon frenzy:  ${frenzy[0]} frames, mean ${frenzy[1].toFixed(2)} ms, longest ${frenzy[2].toFixed(2)} ms`);
  console.log(`ratio (frenzy / still): ${(frenzy[1] / still[1]).toFixed(2)}`);
} finally {
  await browser.close();
  server.kill();
  fs.rmSync(profile, { recursive: true, force: true });
}
