// The player movie in a real Flash runtime (Ruffle in Chromium), playing pages written by the
// project's own page builder.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, afterEach, before, describe, it } from 'node:test';
import {
  brightest, brightness, launchBrowser, makeVideo, movieFile, openPlayer, pixels, playerPageTool, repo, sleep,
  startServer, videoArea, writeProgramFolder,
} from './harness.mjs';

const work = path.join(repo, 'build/movie-proof');
const videos = path.join(work, 'videos');
const site = path.join(work, 'site');
let server;
let browser;
let pages = 0;
// Pages still open; a failed test leaves its own, which would go on playing and asking the
// server for videos while the next test counts the requests.
const open = new Set();

async function openMovie(pagePath, options) {
  const movie = await openPlayer(browser, server, pagePath, options);
  open.add(movie);
  return movie;
}

// Plays the Windows paths from a page the builder wrote into a fresh program folder.
async function play(paths) {
  const folder = `p${++pages}`;
  const page = writeProgramFolder(path.join(site, folder), paths);
  return { movie: await openMovie(`/${folder}/list.fls`), page };
}

// Plays a page the builder wrote, after `edit` has spoiled its playlist.
async function playEdited(edit) {
  const folder = `p${++pages}`;
  const page = writeProgramFolder(path.join(site, folder), ['C:\\Video\\short.flv']).toString('utf8');
  fs.writeFileSync(path.join(site, folder, 'list.fls'), edit(page));
  return openMovie(`/${folder}/list.fls`);
}

const videoRequests = () => server.requests.filter((r) => r.startsWith('/Video/'));

before(async () => {
  for (const file of [movieFile, playerPageTool]) {
    assert.ok(fs.existsSync(file), `${file} is missing: build the native preset first`);
  }
  fs.rmSync(work, { recursive: true, force: true });
  fs.mkdirSync(videos, { recursive: true });
  makeVideo(path.join(videos, 'pattern.flv'), { seconds: 8 });
  makeVideo(path.join(videos, 'tone.flv'), { seconds: 3, audio: true, size: '320x180', pattern: 'testsrc2' });
  makeVideo(path.join(videos, 'bars.flv'), { seconds: 3, codec: 'h264', pattern: 'smptebars' });
  makeVideo(path.join(videos, 'short.flv'), { seconds: 1.5 });
  makeVideo(path.join(videos, 'long.flv'), { seconds: 10 });
  server = await startServer({ site, videos });
  browser = await launchBrowser();
});

afterEach(async () => {
  for (const movie of open) await movie.close();
  open.clear();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

describe('A three-item playlist', () => {
  it('plays every item through, in order, and stays on the last picture', { timeout: 60000 }, async () => {
    const paths = ['C:\\Video\\pattern.flv', 'C:\\Video\\tone.flv', 'C:\\Video\\bars.flv'];
    const { movie } = await play(paths);

    const start = await movie.waitFor('start', 0);
    const before = await movie.state();
    const first = await movie.screenshot('playing-1');
    await movie.screenshot('player', { whole: true });

    // 320 x 240 in a 600 x 325 area: 433 pixels wide, black bars of 83 on either side.
    const picture = pixels(first, videoArea.width, videoArea.height);
    assert.ok(brightness(picture, { x: 5, y: 60, width: 70, height: 200 }) < 8, 'the left bar is not black');
    assert.ok(brightness(picture, { x: 525, y: 60, width: 70, height: 200 }) < 8, 'the right bar is not black');
    assert.ok(brightness(picture, { x: 150, y: 60, width: 300, height: 200 }) > 60, 'no picture in the middle');

    // The file's name shows in the top left corner, over the black bar, and goes after a moment.
    // The movie's own state says when; screenshots are too slow on a loaded machine to catch it.
    const corner = { x: 12, y: 12, width: 66, height: 18 };
    assert.ok(brightest(picture, corner) > 150, 'no caption when the item started');
    assert.equal(before.caption, 'pattern.flv');
    let shown = before;
    while (shown.caption !== '' && shown.item === 0) {
      await sleep(100);
      shown = await movie.state();
    }
    const goneAt = Date.now() - movie.openedAt;
    assert.equal(shown.item, 0, 'the caption stayed for the whole item');
    assert.ok(goneAt - start.at >= 2500, `the caption went after ${goneAt - start.at} ms`);
    const second = await movie.screenshot('playing-2');
    const later = await movie.state();
    assert.ok(later.time >= before.time + 0.5, `time went from ${before.time} to ${later.time}`);
    assert.ok(!first.equals(second), 'the picture changed while playing');
    if (later.item === 0) {
      const captionGone = pixels(second, videoArea.width, videoArea.height);
      assert.ok(brightest(captionGone, corner) < 40, 'the caption is still drawn');
    }

    await movie.waitFor('listEnd', undefined, 30000);
    assert.deepEqual(movie.story(), ['start:0', 'end:0', 'start:1', 'end:1', 'start:2', 'end:2', 'listEnd:2'],
      `reports: ${JSON.stringify(movie.events)}`);
    assert.deepEqual(movie.events.filter((e) => e.code === 'start').map((e) => e.source),
      paths.map((p) => p.replaceAll('\\', '/')));
    // Each item played to its end, not cut short.
    const lengths = [8, 3, 3];
    for (const end of movie.events.filter((e) => e.code === 'end')) {
      assert.ok(end.time >= lengths[end.item] - 0.5, `item ${end.item} ended at ${end.time}`);
    }
    assert.deepEqual(videoRequests(), ['/Video/pattern.flv', '/Video/tone.flv', '/Video/bars.flv']);

    const stopped = await movie.state();
    const last = await movie.screenshot('list-end', { whole: true });
    await sleep(1000);
    assert.equal((await movie.state()).time, stopped.time, 'time goes on after the end of the list');
    const finalPicture = pixels(await movie.screenshot(), videoArea.width, videoArea.height);
    assert.ok(brightness(finalPicture, { x: 150, y: 60, width: 300, height: 200 }) > 60, 'the last picture is gone');
    assert.ok(last.length > 0);
    await movie.close();
  });
});

describe('File names', () => {
  it('with a blank, &, +, %, # and letters beyond ASCII reach the movie and play', { timeout: 60000 }, async () => {
    const names = ['a b.flv', 'a&b.flv', 'c+d.flv', 'Grüße été.flv', '50% #1.flv'];
    for (const name of names) fs.copyFileSync(path.join(videos, 'short.flv'), path.join(videos, name));
    const requestsBefore = videoRequests().length;
    const { movie, page } = await play(names.map((n) => `C:\\Video\\${n}`));

    // The page carries the names so that the runtime's decoding gives them back.
    const text = page.toString('utf8');
    for (const encoded of ['<source>C:/Video/a%26amp;b.flv</source>', '<source>C:/Video/c%2Bd.flv</source>',
      '<source>C:/Video/50%25 #1.flv</source>', '<source>C:/Video/Grüße été.flv</source>']) {
      assert.ok(text.includes(encoded), `the page lacks ${encoded}`);
    }

    await movie.waitFor('listEnd', undefined, 40000);
    const expected = names.flatMap((_, i) => [`start:${i}`, `end:${i}`]).concat(`listEnd:${names.length - 1}`);
    assert.deepEqual(movie.story(), expected);
    assert.deepEqual(movie.events.filter((e) => e.code === 'start').map((e) => e.source),
      names.map((n) => `C:/Video/${n}`));
    assert.deepEqual(videoRequests().slice(requestsBefore), names.map((n) => `/Video/${n}`));
    await movie.close();
  });
});

describe('Files that cannot be played', () => {
  it('are shown as failed, skipped, and the next item plays', { timeout: 60000 }, async () => {
    fs.writeFileSync(path.join(videos, 'broken.flv'), Buffer.from('FLV\x01\x05 this is no video at all '.repeat(200)));
    const { movie } = await play(['C:\\Video\\short.flv', 'C:\\Video\\missing.flv', 'C:\\Video\\broken.flv',
      'C:\\Video\\tone.flv']);
    const loading = await movie.waitFor('loading', 1, 20000);
    const failed = await movie.waitFor('failed', 1, 20000);
    await movie.screenshot('missing-file', { whole: true });
    assert.ok(failed.at - loading.at < 9000, 'the failure took too long to show');
    await movie.waitFor('listEnd', undefined, 30000);
    assert.deepEqual(movie.story(), ['start:0', 'end:0', 'failed:1', 'failed:2', 'start:3', 'end:3', 'listEnd:3'],
      `reports: ${JSON.stringify(movie.events)}`);
    await movie.close();
  });
});

describe('Without a listener on the page', () => {
  it('the movie plays all the same', { timeout: 30000 }, async () => {
    const folder = `p${++pages}`;
    writeProgramFolder(path.join(site, folder), ['C:\\Video\\long.flv']);
    const movie = await openMovie(`/${folder}/list.fls`, { listen: false });
    let state;
    for (let i = 0; i < 100 && !(state?.phase === 'playing' && state.time > 1); ++i) {
      await sleep(100);
      state = await movie.state().catch(() => undefined);
    }
    assert.equal(state?.phase, 'playing');
    assert.ok(state.time > 1, `time ${state.time}`);
    await movie.close();
  });
});

describe('Pause', () => {
  it('holds the time until play', { timeout: 60000 }, async () => {
    const { movie } = await play(['C:\\Video\\long.flv']);
    await movie.waitFor('start', 0);
    await sleep(500);
    assert.equal(await movie.command('pause'), true);
    await movie.waitFor('pause', 0);
    const paused = await movie.state();
    assert.equal(paused.paused, true);
    await sleep(1500);
    assert.equal((await movie.state()).time, paused.time, 'time advanced while paused');

    assert.equal(await movie.command('play'), true);
    await movie.waitFor('play', 0);
    await sleep(1000);
    assert.ok((await movie.state()).time >= paused.time + 0.5, 'time stood still after play');
    await movie.close();
  });
});

describe('The control panel and the keys', () => {
  // Panel geometry at the page's 600 x 355: buttons of 28 from x 6, the bar from 96 to 384.
  const panelY = 340;
  const button = (i) => 6 + 28 * i + 14;
  const bar = (fraction) => 96 + fraction * 288;

  it('pause, play, seek, mute, volume and next', { timeout: 60000 }, async () => {
    const { movie } = await play(['C:\\Video\\long.flv', 'C:\\Video\\short.flv']);
    await movie.waitFor('start', 0);
    const box = await movie.movieBox();
    const click = async (x, y) => {
      await movie.page.mouse.click(box.x + x, box.y + y);
      await sleep(300);
    };
    // The runtime takes the first click on it for itself; the time display does nothing.
    await click(436, panelY);

    await click(button(1), panelY);
    await movie.waitFor('pause', 0, 5000);
    assert.equal((await movie.state()).paused, true);
    await movie.page.keyboard.press('Space');
    await movie.waitFor('play', 0, 5000);
    assert.equal((await movie.state()).paused, false);

    await click(bar(0.75), panelY);
    await movie.waitFor('seek', 0, 5000);
    let time = (await movie.state()).time;
    assert.ok(time >= 6.5 && time <= 9, `the bar's three quarters landed at ${time}`);
    await movie.page.keyboard.press('ArrowLeft');
    await sleep(300);
    const back = (await movie.state()).time;
    assert.ok(back <= time - 3.5, `left went from ${time} to ${back}`);

    await click(497, panelY);
    assert.equal((await movie.state()).muted, true);
    await click(510 + 25, panelY);
    const sound = await movie.state();
    assert.equal(sound.muted, false);
    assert.ok(Math.abs(sound.volume - 0.5) < 0.1, `volume ${sound.volume}`);

    await click(button(2), panelY);
    await movie.waitFor('start', 1, 10000);
    await movie.close();
  });
});

describe('A playlist the movie cannot read', () => {
  const cases = {
    'an empty playlist': (page) => page.replace(/xml=[\s\S]*?"\/>/, 'xml="/>'),
    'a cut-off playlist': (page) => page.replace(/<item>[\s\S]*?"\/>/, '<item>"/>'),
    'no playlist at all': (page) => page.replace(/<param name="FlashVars"[\s\S]*?"\/>\r\n/, ''),
  };
  for (const [name, edit] of Object.entries(cases)) {
    it(`shows "Nothing to play" for ${name} and keeps answering`, { timeout: 30000 }, async () => {
      const movie = await playEdited(edit);
      await movie.waitFor('empty');
      if (name === 'an empty playlist') await movie.screenshot('nothing-to-play', { whole: true });
      assert.equal(await movie.command('next'), true);
      assert.equal(await movie.command('toggle'), true);
      const state = await movie.state();
      assert.equal(state.phase, 'empty');
      assert.equal(state.count, 0);
      assert.deepEqual(movie.story(), ['empty:-1']);
      await movie.close();
    });
  }
});
