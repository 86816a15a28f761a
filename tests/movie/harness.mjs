// What the movie's browser tests share: test videos made with ffmpeg, player pages written by
// the project's own page builder, a server on 127.0.0.1 standing in for the local disk, and
// Chromium with the Ruffle Flash runtime injected by the test, never by the page.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const buildDir = path.resolve(repo, process.env.PLUMO_BUILD_DIR ?? 'build/native');
export const movieFile = path.join(buildDir, 'movie/VisibleAPI.dat');
export const playerPageTool = path.join(buildDir, 'tools/playerpage/playerpage');
export const shippedDir = path.join(repo, 'src/app/shipped');
export const screenshotDir = path.join(repo, 'build/screenshots');
const ruffleDir = path.join(repo, 'node_modules/@ruffle-rs/ruffle');

// The object's size on the page, and the video area above the movie's 30-pixel panel.
export const movieSize = { width: 600, height: 355 };
export const videoArea = { width: 600, height: 325 };

function run(command, args, options = {}) {
  const result = spawnSync(command, args, { encoding: 'buffer', maxBuffer: 64 << 20, ...options });
  if (result.error) throw result.error;
  if (result.status !== 0) {
    throw new Error(`${command} ${args.join(' ')} failed: ${result.stderr.toString()}`);
  }
  return result.stdout;
}

/**
 * Makes a test video: a moving test pattern, as Sorenson H.263 ('flv1'), H.264 ('h264',
 * baseline) or H.264 with B-frames ('h264b'), with or without sound (MP3, or AAC with
 * `audio: 'aac'`), in an FLV or, with `format: 'f4v'`, an F4V.
 */
export function makeVideo(file, {
  codec = 'flv1', audio = false, seconds = 2, size = '320x240', pattern = 'testsrc', format = 'flv',
} = {}) {
  const args = ['-v', 'error', '-y', '-f', 'lavfi', '-i', `${pattern}=size=${size}:rate=25`];
  if (audio) args.push('-f', 'lavfi', '-i', 'sine=frequency=440:sample_rate=44100');
  args.push('-t', String(seconds));
  if (codec === 'h264') args.push('-c:v', 'libx264', '-pix_fmt', 'yuv420p', '-profile:v', 'baseline');
  else if (codec === 'h264b') args.push('-c:v', 'libx264', '-pix_fmt', 'yuv420p', '-profile:v', 'main', '-bf', '2');
  else args.push('-c:v', 'flv1', '-q:v', '4');
  if (!audio) args.push('-an');
  else if (audio === 'aac') args.push('-c:a', 'aac', '-b:a', '64k');
  else args.push('-c:a', 'libmp3lame', '-b:a', '64k');
  args.push('-f', format, file);
  run('ffmpeg', args);
}

/** An FLV whose video is VP6, made by hand: its header and a few key frames of filler. */
export function makeVp6Video(file) {
  const tags = [];
  for (let i = 0; i < 5; ++i) {
    const body = Buffer.concat([Buffer.from([0x14, 0x00]), Buffer.alloc(200, 0x33)]);
    const head = Buffer.alloc(11);
    head[0] = 9;
    head.writeUIntBE(body.length, 1, 3);
    head.writeUIntBE(i * 40, 4, 3);
    const size = Buffer.alloc(4);
    size.writeUInt32BE(11 + body.length);
    tags.push(head, body, size);
  }
  fs.writeFileSync(file, Buffer.concat([Buffer.from('FLV\x01\x01\x00\x00\x00\x09\x00\x00\x00\x00', 'latin1'), ...tags]));
}

/**
 * A folder laid out like the program's: the movie, the video's script, and the page the
 * builder writes there. With `video`, the page is the one written where no Flash runtime is
 * found, its files prepared into the cache folder `video` (or left waiting, with
 * `prepare: false`).
 */
export function writeProgramFolder(folder, paths, { video, prepare = true } = {}) {
  fs.mkdirSync(folder, { recursive: true });
  fs.copyFileSync(movieFile, path.join(folder, 'VisibleAPI.dat'));
  fs.copyFileSync(path.join(shippedDir, 'FlvVideo.js'), path.join(folder, 'FlvVideo.js'));
  const options = video ? ['--video', video, ...(prepare ? [] : ['--no-prepare'])] : [];
  run(playerPageTool, ['-C', folder, ...options, ...paths]);
  return fs.readFileSync(path.join(folder, 'list.fls'));
}

const contentTypes = {
  '.fls': 'text/html',
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.flv': 'video/x-flv',
};

/**
 * Serves `/ruffle/` from the runtime's package, `/Video/` from the video folder (what the
 * pages call C:\Video) and everything else from the site folder. Remembers every path asked
 * for, decoded, so a test can tell which file a name reached.
 */
export async function startServer({ site, videos }) {
  const requests = [];
  const server = http.createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    requests.push(name);
    const [root, rest] = name.startsWith('/ruffle/') ? [ruffleDir, name.slice(8)]
      : name.startsWith('/Video/') ? [videos, name.slice(7)] : [site, name.slice(1)];
    const file = path.resolve(root, rest);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'content-type': contentTypes[path.extname(file).toLowerCase()] ?? 'application/octet-stream',
      'cache-control': 'no-store',
    });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return {
    origin: `http://127.0.0.1:${port}`,
    requests,
    close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }),
  };
}

/**
 * Debian's Chromium, headless, with a fresh profile and everything that would reach past
 * this machine switched off.
 */
export async function launchBrowser({ fileAccess = false } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'plumo-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.PLUMO_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    viewport: { width: 640, height: 400 },
    args: [
      '--no-sandbox', '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--autoplay-policy=no-user-gesture-required',
      // Only so a test may read a local video's pixels back from a canvas.
      ...(fileAccess ? ['--allow-file-access-from-files'] : []),
    ],
  });
  return {
    context,
    close: async () => {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Ruffle joins the page from outside: its configuration and its script go in before the
// page's own content, which stays exactly as the builder wrote it.
function ruffleInitScript(origin) {
  return `
    window.RufflePlayer = window.RufflePlayer || {};
    window.RufflePlayer.config = {
      autoplay: "on",
      unmuteOverlay: "hidden",
      splashScreen: false,
      contextMenu: "off",
      logLevel: "error",
      urlRewriteRules: [[/^file:\\/\\/\\/C:\\/Video\\//i, "${origin}/Video/"]],
    };
    document.addEventListener("DOMContentLoaded", () => {
      const script = document.createElement("script");
      script.src = "${origin}/ruffle/ruffle.js";
      document.head.appendChild(script);
    });`;
}

/** Opens a page in a new tab and follows the movie's status reports, unless `listen` is false. */
export async function openPlayer(browser, server, pagePath, { listen = true } = {}) {
  const page = await browser.context.newPage();
  const events = [];
  const started = Date.now();
  if (listen) {
    await page.exposeFunction('movieStatus', (code, time, item, source) => {
      events.push({ code, time, item, source, at: Date.now() - started });
    });
  }
  await page.addInitScript({ content: ruffleInitScript(server.origin) });
  await page.goto(server.origin + pagePath);
  return new MoviePage(page, events, started);
}

export class MoviePage {
  constructor(page, events, openedAt) {
    this.page = page;
    this.events = events;
    // Report times (`at`) count from here.
    this.openedAt = openedAt;
  }

  /** Waits until the movie has reported `code` (for `item`, when given); returns the report. */
  async waitFor(code, item, timeout = 20000) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const found = this.events.find((e) => e.code === code && (item === undefined || e.item === item));
      if (found) return found;
      if (Date.now() > deadline) {
        throw new Error(`no "${code}"${item === undefined ? '' : ` for item ${item}`} within ${timeout} ms; `
          + `reports: ${JSON.stringify(this.events.map((e) => `${e.code}:${e.item}`))}`);
      }
      await this.page.waitForTimeout(100);
    }
  }

  /** The reports that tell the story of the list, in order: "start:0", "end:0", ... */
  story() {
    return this.events.filter((e) => ['start', 'end', 'failed', 'listEnd', 'empty'].includes(e.code))
      .map((e) => `${e.code}:${e.item}`);
  }

  async state() {
    return this.page.evaluate(() => document.getElementById('vcastr3').movieState());
  }

  async command(name, value) {
    return this.page.evaluate(([n, v]) => document.getElementById('vcastr3').movieCommand(n, v), [name, value]);
  }

  async movieBox() {
    const box = await this.page.locator('#vcastr3').boundingBox();
    if (!box) throw new Error('the movie is not on the page');
    return box;
  }

  /** A PNG of the video area (or of the whole movie), saved when `name` is given. */
  async screenshot(name, { whole = false } = {}) {
    const box = await this.movieBox();
    const size = whole ? movieSize : videoArea;
    const png = await this.page.screenshot({
      clip: { x: box.x, y: box.y, width: size.width, height: size.height },
      animations: 'allow',
    });
    if (name) {
      fs.mkdirSync(screenshotDir, { recursive: true });
      fs.writeFileSync(path.join(screenshotDir, `movie-${name}.png`), png);
    }
    return png;
  }

  async close() {
    await this.page.close();
  }
}

/** The pixels of a PNG as { width, height, at(x, y) -> [r, g, b] }, decoded by ffmpeg. */
export function pixels(png, width, height) {
  const raw = run('ffmpeg', ['-v', 'error', '-i', 'pipe:0', '-f', 'rawvideo', '-pix_fmt', 'rgb24', 'pipe:1'], { input: png });
  if (raw.length !== width * height * 3) throw new Error(`expected a ${width}x${height} picture`);
  return {
    width,
    height,
    at: (x, y) => [...raw.subarray((y * width + x) * 3, (y * width + x) * 3 + 3)],
  };
}

/** Mean brightness (0..255) of a rectangle of a decoded picture. */
export function brightness(picture, { x, y, width, height }) {
  let sum = 0;
  for (let j = y; j < y + height; ++j) {
    for (let i = x; i < x + width; ++i) sum += picture.at(i, j).reduce((a, b) => a + b, 0) / 3;
  }
  return sum / (width * height);
}

/** Brightness (0..255) of the brightest pixel of a rectangle. */
export function brightest(picture, { x, y, width, height }) {
  let most = 0;
  for (let j = y; j < y + height; ++j) {
    for (let i = x; i < x + width; ++i) most = Math.max(most, picture.at(i, j).reduce((a, b) => a + b, 0) / 3);
  }
  return most;
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, Math.max(0, ms)));
