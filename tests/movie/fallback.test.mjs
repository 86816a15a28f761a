// The player page where no Flash runtime runs its movie: the browser's own video plays the
// list, the FLV files remuxed by the program's own preparation, the page loaded from a local
// file as the browser control loads it. The program's part is played by the page builder
// command, which writes the page, its status script and the cache exactly as the program does.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, afterEach, before, describe, it } from 'node:test';
import { parse } from 'acorn';
import {
  launchBrowser, makeVideo, makeVp6Video, openPlayer, playerPageTool, repo, screenshotDir, shippedDir,
  sleep, startServer, writeProgramFolder,
} from './harness.mjs';

const work = path.join(repo, 'build/video-proof');
const videos = path.join(work, 'videos');
const site = path.join(work, 'site');
const cache = path.join(work, 'cache');
let browser;
let server;
let folders = 0;
const open = new Set();

// The browser opens a local .fls file as text; the same bytes under a name it reads as HTML.
function localPage(folder, name = 'list.fls') {
  const copy = path.join(folder, `${path.parse(name).name}.html`);
  fs.copyFileSync(path.join(folder, name), copy);
  return `file://${copy}`;
}

async function openLocal(address) {
  const page = await browser.context.newPage();
  open.add(page);
  await page.goto(address);
  return page;
}

const lines = (page) => page.evaluate(() => {
  const area = document.getElementById('plumoLines');
  return Array.prototype.map.call(area.childNodes, (line) => line.textContent);
});

async function waitUntil(what, check, timeout = 20000) {
  const deadline = Date.now() + timeout;
  let last;
  while (Date.now() < deadline) {
    last = await check();
    if (last) return last;
    await sleep(100);
  }
  throw new Error(`${what} did not happen within ${timeout} ms (last: ${JSON.stringify(last)})`);
}

// The video's state, and whether a frame of it drawn to a canvas holds a picture.
const videoState = (page) => page.evaluate(() => {
  const video = document.getElementById('plumoVideo');
  const canvas = document.createElement('canvas');
  canvas.width = 64;
  canvas.height = 48;
  const context = canvas.getContext('2d');
  context.drawImage(video, 0, 0, 64, 48);
  const pixels = context.getImageData(0, 0, 64, 48).data;
  let lit = 0;
  for (let i = 0; i < pixels.length; i += 4) if (pixels[i] + pixels[i + 1] + pixels[i + 2] > 90) ++lit;
  return {
    src: decodeURIComponent(video.currentSrc), time: video.currentTime, paused: video.paused,
    ended: video.ended, lit: lit / (64 * 48), shown: video.offsetWidth > 0,
  };
});

before(async () => {
  assert.ok(fs.existsSync(playerPageTool), `${playerPageTool} is missing: build the native preset first`);
  fs.rmSync(work, { recursive: true, force: true });
  fs.mkdirSync(videos, { recursive: true });
  makeVideo(path.join(videos, 'clip one.flv'), { codec: 'h264b', audio: 'aac', seconds: 3 });
  makeVideo(path.join(videos, 'second.f4v'), { codec: 'h264', audio: 'aac', seconds: 2, pattern: 'smptebars', format: 'f4v' });
  makeVp6Video(path.join(videos, 'old.flv'));
  makeVideo(path.join(videos, 'short.flv'), { seconds: 2 });
  browser = await launchBrowser({ fileAccess: true });
  server = await startServer({ site, videos });
});

afterEach(async () => {
  for (const page of open) await page.close();
  open.clear();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

describe('The scripts the browser control runs', () => {
  it('are ES5: the video\'s script, the start page\'s and the status the program writes', () => {
    const folder = path.join(site, `p${++folders}`);
    writeProgramFolder(folder, [path.join(videos, 'second.f4v'), path.join(videos, 'old.flv')], { video: cache });
    const startPage = fs.readFileSync(path.join(shippedDir, 'FlvAPI.dat'), 'utf8');
    const inline = [...startPage.matchAll(/<script[^>]*>([\s\S]*?)<\/script>/g)].map((m) => m[1]);
    assert.equal(inline.length, 1);
    const scripts = {
      'FlvVideo.js': fs.readFileSync(path.join(shippedDir, 'FlvVideo.js'), 'utf8'),
      'FlvAPI.dat': inline[0],
      'list.js': fs.readFileSync(path.join(folder, 'list.js'), 'utf8'),
    };
    for (const [name, text] of Object.entries(scripts)) {
      assert.doesNotThrow(() => parse(text, { ecmaVersion: 5, sourceType: 'script' }), name);
    }
    // And the parser does refuse what ES5 lacks.
    assert.throws(() => parse('let a = () => 1;', { ecmaVersion: 5 }));
  });
});

describe('Without a Flash runtime', () => {
  it('plays an H.264 FLV through the remux, then an F4V, and skips a VP6 file with its line', { timeout: 90000 }, async () => {
    const folder = path.join(site, `p${++folders}`);
    const paths = ['clip one.flv', 'old.flv', 'second.f4v'].map((name) => path.join(videos, name));
    writeProgramFolder(folder, paths, { video: cache, prepare: false });
    const page = await openLocal(localPage(folder));

    // Until the program has the file ready, the page says what it waits for.
    await waitUntil('the preparing line', async () => (await lines(page)).includes('Preparing clip one.flv (0 %)'));
    assert.equal((await videoState(page)).src, '');
    fs.mkdirSync(screenshotDir, { recursive: true });
    await page.screenshot({ path: path.join(screenshotDir, 'video-preparing.png') });
    writeProgramFolder(folder, paths, { video: cache });
    const cached = fs.readdirSync(cache).filter((name) => name.endsWith('.mp4'));
    assert.equal(cached.length, 1, `the cache holds ${cached}`);

    // The remuxed FLV plays: its time advances and its pictures are drawn.
    const first = await waitUntil('the first item playing', async () => {
      const state = await videoState(page);
      return state.src.endsWith(cached[0]) && state.time > 0.5 && state;
    });
    assert.ok(first.lit > 0.2, `the frame drawn is blank (${first.lit} lit)`);
    assert.deepEqual(await lines(page), []);
    await page.screenshot({ path: path.join(screenshotDir, 'video-playing.png') });

    // At its end the VP6 file is named with its reason and skipped; the F4V plays as it is.
    const second = await waitUntil('the F4V playing', async () => {
      const state = await videoState(page);
      return state.src.endsWith('second.f4v') && state.time > 0.5 && state;
    });
    assert.ok(second.lit > 0.2, 'the F4V frame drawn is blank');
    assert.equal(second.src, `file://${path.join(videos, 'second.f4v')}`);
    assert.deepEqual(await lines(page), ['Cannot play old.flv: VP6 video needs a Flash runtime']);
    await page.screenshot({ path: path.join(screenshotDir, 'video-skipped.png') });
    await waitUntil('the end of the list', async () => (await videoState(page)).ended, 10000);
  });

  it('the start page says that H.264 FLV and F4V files play with the browser\'s video', { timeout: 30000 }, async () => {
    const folder = path.join(site, `p${++folders}`);
    fs.mkdirSync(folder, { recursive: true });
    fs.copyFileSync(path.join(shippedDir, 'FlvAPI.dat'), path.join(folder, 'FlvAPI.dat'));
    const page = await openLocal(localPage(folder, 'FlvAPI.dat'));
    const way = await page.textContent('#way');
    assert.match(way, /H\.264 FLV and F4V files play with the browser's video/);
    assert.match(way, /Sorenson Spark and VP6 files need a Flash runtime/);
  });
});

describe('With a Flash runtime', () => {
  it('the movie plays and the browser\'s video stays hidden and silent', { timeout: 60000 }, async () => {
    const name = `p${++folders}`;
    writeProgramFolder(path.join(site, name), ['C:\\Video\\short.flv'], { video: cache });
    const movie = await openPlayer(browser, server, `/${name}/list.fls`);
    open.add(movie.page);
    await movie.waitFor('start', 0);
    await sleep(1500);
    const fallback = await movie.page.evaluate(() => {
      const video = document.getElementById('plumoVideo');
      const area = document.getElementById('plumoLines');
      return {
        shown: !!video && (video.offsetWidth > 0 || video.offsetHeight > 0),
        played: video ? video.played.length : 0,
        src: video ? video.currentSrc : '',
        lines: area && area.offsetHeight > 0 ? area.textContent : '',
      };
    });
    assert.deepEqual(fallback, { shown: false, played: 0, src: '', lines: '' });
    assert.ok((await movie.state()).time > 0.5, 'the movie is not playing');
  });
});
