// Plays the player page's list with the browser's own video where no Flash runtime runs the
// page's movie. The program prepares the files (an FLV becomes an MP4 in its cache) and keeps
// rewriting a small status script beside the page; this script loads that status again and
// again and plays each item once it is ready. It runs in old browser controls too: ES5 only.
(function () {
  var video = document.getElementById('plumoVideo');
  var lineArea = document.getElementById('plumoLines');
  if (!video || !lineArea) return;

  var statusName = video.getAttribute('data-status') || 'list.js';
  var pollMs = 250;
  // A line about an item that cannot play stays until the list has played on this long.
  var lineMs = 6000;

  var items = [];
  var done = false;
  var current = 0;
  var playing = -1;
  var failures = [];
  var asked = 0;
  var loader = null;
  var started = false;

  // The browser shows the object's content only when it cannot run the movie. Where a Flash
  // runtime takes the object, the video has no box and this script keeps quiet.
  function shown() {
    return video.offsetWidth > 0 || video.offsetHeight > 0;
  }

  function now() {
    return new Date().getTime();
  }

  function text(node, value) {
    if ('textContent' in node) node.textContent = value;
    else node.innerText = value;
  }

  function showLines() {
    var lines = [];
    var i;
    for (i = 0; i < failures.length; ++i) lines.push(failures[i].line);
    var item = items[current];
    if (item && (item.state === 'waiting' || item.state === 'preparing')) lines.push(item.line);
    while (lineArea.firstChild) lineArea.removeChild(lineArea.firstChild);
    for (i = 0; i < lines.length; ++i) {
      var div = document.createElement('div');
      text(div, lines[i]);
      lineArea.appendChild(div);
    }
    lineArea.style.display = lines.length ? 'block' : 'none';
  }

  function fail(line) {
    failures.push({ line: line, since: -1 });
  }

  function play(item) {
    playing = current;
    video.src = item.src;
    var promise = video.play();
    // Newer browsers answer with a promise; a refusal there shows in the video's own controls.
    if (promise && typeof promise.then === 'function') promise.then(null, function () {});
  }

  // Goes as far along the list as the status allows: past items that cannot play, up to the
  // one that plays or is still being prepared.
  function advance() {
    while (current < items.length) {
      var item = items[current];
      if (item.state === 'failed') {
        fail(item.line);
        ++current;
      } else if (item.state === 'ready') {
        if (playing !== current) play(item);
        break;
      } else {
        break;
      }
    }
    showLines();
  }

  window.plumoStatus = function (status) {
    if (!status || !status.items) return;
    items = status.items;
    done = !!status.done;
    if (started) advance();
  };

  function loadStatus() {
    if (loader && loader.parentNode) loader.parentNode.removeChild(loader);
    loader = document.createElement('script');
    loader.type = 'text/javascript';
    // A new address each time, so no cache hands back an old status.
    loader.src = statusName + '?' + (++asked);
    (document.getElementsByTagName('head')[0] || document.body).appendChild(loader);
  }

  function forgetOldLines() {
    if (video.paused) return;
    var changed = false;
    for (var i = failures.length - 1; i >= 0; --i) {
      if (failures[i].since < 0) failures[i].since = now();
      else if (now() - failures[i].since > lineMs) {
        failures.splice(i, 1);
        changed = true;
      }
    }
    if (changed) showLines();
  }

  function tick() {
    setTimeout(tick, pollMs);
    if (!shown()) {
      if (!video.paused) video.pause();
      return;
    }
    if (!started) {
      started = true;
      advance();
    }
    forgetOldLines();
    if (!done) loadStatus();
  }

  function next() {
    if (playing !== current) return;
    ++current;
    advance();
  }

  video.addEventListener('ended', next, false);
  video.addEventListener('error', function () {
    var item = items[playing];
    if (playing !== current || !item) return;
    fail('Cannot play ' + item.name + ': the browser\'s video cannot play it');
    next();
  }, false);

  // Starting waits for the page to be complete: a runtime that takes over the object does so
  // by then, and the video must not have made a sound first.
  if (document.readyState === 'complete') setTimeout(tick, pollMs);
  else window.addEventListener('load', function () { setTimeout(tick, pollMs); }, false);
  loadStatus();
}());
