import PanelMode;
import PlaybackPhase;
import flash.Lib;
import flash.display.Sprite;
import flash.display.Stage;
import flash.display.StageDisplayState;
import flash.events.AsyncErrorEvent;
import flash.events.Event;
import flash.events.FullScreenEvent;
import flash.events.IOErrorEvent;
import flash.events.KeyboardEvent;
import flash.events.MouseEvent;
import flash.events.NetStatusEvent;
import flash.events.SecurityErrorEvent;
import flash.external.ExternalInterface;
import flash.media.SoundTransform;
import flash.media.Video;
import flash.net.NetConnection;
import flash.net.NetStream;
import flash.ui.Keyboard;

/**
	The player on the stage: one video with its panel, playing the playlist through one
	NetStream per item. Stream events feed `Playback`, which decides what comes next; the
	page can follow along and steer through ExternalInterface when it listens.
**/
class MoviePlayer implements PlaybackHost {
	static inline final CAPTION_MS = 3000;
	static inline final SEEK_STEP = 5.0;
	static inline final VOLUME_STEP = 0.1;
	static inline final PANEL_IDLE_MS = 3000;

	/** After "Play.Stop" the buffer may still hold a moment of picture and sound. **/
	static inline final STOP_GRACE_MS = 1000;

	static inline final SEEK_SETTLE_MS = 1000;

	final stage:Stage;
	final playlist:Playlist;
	final playback:Playback;
	final screen = new Sprite();
	final video = new Video();
	final panel = new ControlPanel();
	final caption = new Notice(12);
	final message = new Notice(14);
	final connection = new NetConnection();

	var stream:Null<NetStream> = null;
	var duration = 0.0;
	var pictureWidth = 0.0;
	var pictureHeight = 0.0;
	var stopSeenAt = -1.0;
	var seekTarget = -1.0;
	var seekAt = 0.0;
	var failurePending = false;

	/** The stream's clock when last seen while the item opens; -1 until it shows a time. **/
	var openingClock = -1.0;
	var volume = 1.0;
	var muted = false;
	var lastMouseMove = 0.0;
	var laidOutFor = "";

	public function new(stage:Stage, playlist:Playlist) {
		this.stage = stage;
		this.playlist = playlist;
		playback = new Playback(playlist.sources.length, this);
		connection.connect(null);

		final root = Lib.current;
		screen.addChild(video);
		video.smoothing = true;
		root.addChild(screen);
		root.addChild(caption);
		root.addChild(message);
		if (playlist.panelMode != Hidden)
			root.addChild(panel);

		wirePanel();
		screen.addEventListener(MouseEvent.CLICK, _ -> playback.togglePlay(now()));
		stage.addEventListener(KeyboardEvent.KEY_DOWN, onKey);
		stage.addEventListener(MouseEvent.MOUSE_MOVE, _ -> lastMouseMove = now());
		stage.addEventListener(Event.RESIZE, _ -> layout());
		stage.addEventListener(FullScreenEvent.FULL_SCREEN, _ -> layout());
		stage.addEventListener(Event.ENTER_FRAME, _ -> onFrame());
		exposeToPage();

		layout();
		playback.begin(now());
	}

	// PlaybackHost

	public function load(index:Int) {
		closeStream();
		duration = 0;
		pictureWidth = 0;
		pictureHeight = 0;
		stopSeenAt = -1;
		seekTarget = -1;
		failurePending = false;
		openingClock = -1;
		video.clear();
		message.hide();

		final ns = new NetStream(connection);
		stream = ns;
		ns.bufferTime = 0.5;
		ns.soundTransform = new SoundTransform(muted ? 0 : volume);
		// Every callback a file may carry is answered, or the runtime raises an error for it.
		final ignore = (_:Dynamic) -> {};
		ns.client = {
			onMetaData: (info:Dynamic) -> if (ns == stream) onMetaData(info),
			onPlayStatus: (info:Dynamic) -> if (ns == stream) onPlayStatus(info),
			onCuePoint: ignore,
			onXMPData: ignore,
			onImageData: ignore,
			onTextData: ignore,
			onSeekPoint: ignore
		};
		ns.addEventListener(NetStatusEvent.NET_STATUS, e -> if (ns == stream) onNetStatus(codeOf(e.info)));
		ns.addEventListener(AsyncErrorEvent.ASYNC_ERROR, _ -> {});
		ns.addEventListener(IOErrorEvent.IO_ERROR, _ -> if (ns == stream) failurePending = true);
		ns.addEventListener(SecurityErrorEvent.SECURITY_ERROR, _ -> if (ns == stream) failurePending = true);
		video.attachNetStream(ns);
		try {
			ns.play(MediaPaths.url(playlist.sources[index]));
		} catch (e:Dynamic) {
			// Told to the sequence on the next frame, once it has finished starting this item.
			failurePending = true;
		}
		layout();
	}

	public function setPaused(paused:Bool) {
		if (stream == null)
			return;
		if (paused)
			stream.pause();
		else
			stream.resume();
	}

	public function showFailed(index:Int) {
		closeStream();
		caption.hide();
		message.show("Cannot play \"" + MediaPaths.fileName(playlist.sources[index]) + "\"", Palette.FAILURE, now() + Playback.FAILED_NOTICE_MS,
			stage.stageWidth);
		layout();
	}

	public function stopAtEnd() {
		// Paused, not closed: the last picture stays and a seek can pick it up again.
		if (stream != null)
			stream.pause();
	}

	public function showNothingToPlay() {
		message.show("Nothing to play", Palette.TEXT, -1, stage.stageWidth);
		layout();
	}

	public function report(code:String, index:Int) {
		if (code == "start")
			caption.show(MediaPaths.fileName(playlist.sources[index]), Palette.TEXT, now() + CAPTION_MS, videoArea().width - 20);
		if (!ExternalInterface.available)
			return;
		try {
			ExternalInterface.call("movieStatus", code, currentTime(), index, index >= 0 ? playlist.sources[index] : "");
		} catch (e:Dynamic) {
			// Nobody listening, or the page may not be scripted: playing does not depend on it.
		}
	}

	// Stream events

	function onNetStatus(code:String) {
		switch (code) {
			case "NetStream.Play.Stop":
				stopSeenAt = now();
			case "NetStream.Buffer.Empty":
				if (stopSeenAt >= 0)
					endOfStream();
			case "NetStream.Seek.Notify":
				stopSeenAt = -1;
				seekTarget = -1;
			case "NetStream.Play.StreamNotFound" | "NetStream.Play.Failed" | "NetStream.Play.FileStructureInvalid" |
				"NetStream.Play.NoSupportedTrackFound" | "NetStream.Failed":
				failurePending = true;
			default:
		}
	}

	function onMetaData(info:Dynamic) {
		final d = numberOf(info, "duration");
		if (d > 0)
			duration = d;
		final w = numberOf(info, "width");
		final h = numberOf(info, "height");
		if (w > 0 && h > 0 && video.videoWidth == 0) {
			pictureWidth = w;
			pictureHeight = h;
			layout();
		}
	}

	function onPlayStatus(info:Dynamic) {
		if (codeOf(info) == "NetStream.Play.Complete")
			endOfStream();
	}

	function endOfStream() {
		stopSeenAt = -1;
		playback.streamEnded(now());
	}

	function onFrame() {
		final t = now();
		if (failurePending) {
			failurePending = false;
			playback.streamFailed(t);
		}
		final ns = stream;
		if (ns != null) {
			// A full buffer proves nothing (any bytes fill it), nor does one odd reading of the
			// clock from a junk file or a picture size left from the item before: a picture with
			// a clock, or a clock seen moving, does.
			if (playback.phase == Loading) {
				final clock = ns.time;
				if ((clock > 0 && video.videoWidth > 0) || (openingClock > 0 && clock > openingClock))
					playback.streamStarted(t);
				else if (clock > 0)
					openingClock = clock;
			}
			if (seekTarget >= 0 && t - seekAt >= SEEK_SETTLE_MS)
				seekTarget = -1;
			if (stopSeenAt >= 0 && t - stopSeenAt >= STOP_GRACE_MS)
				endOfStream();
			if (video.videoWidth > 0 && (video.videoWidth != pictureWidth || video.videoHeight != pictureHeight)) {
				pictureWidth = video.videoWidth;
				pictureHeight = video.videoHeight;
				layout();
			}
		}
		playback.tick(t, currentTime());
		caption.tick(t);
		message.tick(t);
		updatePanel(t);
	}

	// The user's wishes

	function wirePanel() {
		panel.onPlayPause = () -> playback.togglePlay(now());
		panel.onPrevious = () -> playback.previous(now());
		panel.onNext = () -> playback.next(now());
		panel.onSeek = (fraction, done) -> if (done) seekTo(fraction * duration);
		panel.onMute = () -> setMuted(!muted);
		panel.onVolume = fraction -> setVolume(fraction);
		panel.onFullScreen = toggleFullScreen;
	}

	function onKey(e:KeyboardEvent) {
		switch (e.keyCode) {
			case Keyboard.SPACE:
				playback.togglePlay(now());
			case Keyboard.LEFT:
				seekTo(currentTime() - SEEK_STEP);
			case Keyboard.RIGHT:
				seekTo(currentTime() + SEEK_STEP);
			case Keyboard.UP:
				setVolume(volume + VOLUME_STEP);
			case Keyboard.DOWN:
				setVolume(volume - VOLUME_STEP);
			default:
		}
	}

	function seekTo(seconds:Float) {
		if (stream == null || !(duration > 0) || (playback.phase != Playing && playback.phase != Ended))
			return;
		final target = Math.max(0, Math.min(seconds, duration));
		try {
			stream.seek(target);
		} catch (e:Dynamic) {
			return;
		}
		stopSeenAt = -1;
		seekTarget = target;
		seekAt = now();
		playback.seeked(now());
	}

	function setVolume(value:Float) {
		volume = Math.max(0, Math.min(1, value));
		muted = false;
		applySound();
	}

	function setMuted(value:Bool) {
		muted = value;
		// Unmuting a silenced player should be heard.
		if (!muted && volume <= 0)
			volume = 0.5;
		applySound();
	}

	function applySound() {
		if (stream != null)
			stream.soundTransform = new SoundTransform(muted ? 0 : volume);
	}

	function toggleFullScreen() {
		try {
			stage.displayState = stage.displayState == StageDisplayState.NORMAL ? StageDisplayState.FULL_SCREEN : StageDisplayState.NORMAL;
		} catch (e:Dynamic) {
			// The page may not allow it; the movie plays on in its box.
		}
	}

	function command(name:String, ?value:Float):Bool {
		final t = now();
		switch (name) {
			case "play":
				playback.play(t);
			case "pause":
				playback.pause();
			case "toggle":
				playback.togglePlay(t);
			case "next":
				playback.next(t);
			case "previous":
				playback.previous(t);
			case "seek":
				seekTo(value == null ? 0 : value);
			case "volume":
				setVolume(value == null ? 1 : value);
			case "mute":
				setMuted(true);
			case "unmute":
				setMuted(false);
			default:
				return false;
		}
		return true;
	}

	function state():Dynamic {
		final index = playback.index;
		return {
			phase: Std.string(playback.phase).toLowerCase(),
			paused: playback.paused,
			item: index,
			count: playback.count,
			source: index >= 0 ? playlist.sources[index] : "",
			time: currentTime(),
			duration: duration,
			volume: volume,
			muted: muted,
			pictureWidth: pictureWidth,
			pictureHeight: pictureHeight,
			caption: caption.visible ? caption.text : ""
		};
	}

	function exposeToPage() {
		if (!ExternalInterface.available)
			return;
		try {
			ExternalInterface.addCallback("movieCommand", command);
			ExternalInterface.addCallback("movieState", state);
		} catch (e:Dynamic) {
			// A page that may not script the movie still gets a working player.
		}
	}

	// Screen

	function videoArea():Layout.Box {
		final w = stage.stageWidth;
		final h = stage.stageHeight;
		final below = playlist.panelMode == Bottom && !isFullScreen() ? ControlPanel.HEIGHT : 0;
		return {x: 0, y: 0, width: w, height: Std.int(Math.max(h - below, 0))};
	}

	function layout() {
		final area = videoArea();
		final g = screen.graphics;
		g.clear();
		g.beginFill(Palette.BACKGROUND);
		g.drawRect(area.x, area.y, area.width, area.height);
		g.endFill();
		final box = Layout.fit(pictureWidth, pictureHeight, area);
		video.x = box.x;
		video.y = box.y;
		video.width = box.width;
		video.height = box.height;

		panel.y = stage.stageHeight - ControlPanel.HEIGHT;
		final size = stage.stageWidth + "x" + stage.stageHeight;
		if (size != laidOutFor) {
			laidOutFor = size;
			panel.resize(stage.stageWidth);
		}
		caption.x = 10;
		caption.y = 10;
		message.x = Std.int((area.width - message.width) / 2);
		message.y = Std.int((area.height - message.height) / 2);
	}

	function updatePanel(t:Float) {
		if (playlist.panelMode == Floating || isFullScreen()) {
			final idle = t - lastMouseMove >= PANEL_IDLE_MS && !panel.seeking && playback.phase == Playing && !playback.paused;
			panel.visible = !idle;
		}
		var loaded = 0.0;
		final ns = stream;
		if (ns != null && ns.bytesTotal > 0)
			loaded = ns.bytesLoaded / ns.bytesTotal;
		panel.update({
			// The last frame's time falls just short of the length; a finished item reads as whole.
			time: playback.phase == Ended && duration > 0 ? duration : currentTime(),
			duration: duration,
			loaded: loaded,
			playing: (playback.phase == Loading || playback.phase == Playing) && !playback.paused,
			volume: volume,
			muted: muted,
			fullScreen: isFullScreen()
		});
	}

	function closeStream() {
		final ns = stream;
		stream = null;
		if (ns == null)
			return;
		video.attachNetStream(null);
		try {
			ns.close();
		} catch (e:Dynamic) {}
	}

	function currentTime():Float {
		final ns = stream;
		if (ns == null)
			return 0;
		// Until the stream has moved, the place the user asked for is the truer answer: the
		// bar does not jump back and the report names where playing goes on.
		if (seekTarget >= 0)
			return seekTarget;
		final t = ns.time;
		return t > 0 ? t : 0;
	}

	function isFullScreen():Bool {
		return stage.displayState != StageDisplayState.NORMAL;
	}

	static function now():Float {
		return Lib.getTimer();
	}

	static function codeOf(info:Dynamic):String {
		final code:Dynamic = info == null ? null : Reflect.field(info, "code");
		return code == null ? "" : Std.string(code);
	}

	static function numberOf(info:Dynamic, name:String):Float {
		final value:Dynamic = info == null ? null : Reflect.field(info, name);
		final n:Float = value == null ? 0 : Std.parseFloat(Std.string(value));
		return Math.isNaN(n) ? 0 : n;
	}
}
