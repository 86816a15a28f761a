import PlaybackPhase;

/**
	The order in which the playlist plays: each item starts, plays and ends, or fails and is
	skipped after a moment, until the list is done. Driven by the host's stream events and a
	clock, so that no stream, however broken, can hold the movie on one item for ever.
**/
class Playback {
	/** A stream that has shown nothing by then is taken for one that never will. **/
	public static inline final START_TIMEOUT_MS = 5000;

	public static inline final FAILED_NOTICE_MS = 2000;

	/** A playing stream whose clock stands still that long (and not paused) has ended. **/
	public static inline final STALL_MS = 10000;

	public var phase(default, null):PlaybackPhase = Idle;
	public var index(default, null) = -1;
	public var paused(default, null) = false;
	public final count:Int;

	final host:PlaybackHost;
	var phaseSince = 0.0;
	var lastStreamTime = 0.0;
	var lastProgressAt = 0.0;

	public function new(count:Int, host:PlaybackHost) {
		this.count = count;
		this.host = host;
	}

	public function begin(now:Float) {
		if (count == 0) {
			phase = Empty;
			host.showNothingToPlay();
			host.report("empty", -1);
		} else {
			load(0, now);
		}
	}

	public function streamStarted(now:Float) {
		if (phase != Loading)
			return;
		phase = Playing;
		lastProgressAt = now;
		lastStreamTime = 0;
		host.report("start", index);
	}

	public function streamFailed(now:Float) {
		if (phase != Loading && phase != Playing)
			return;
		phase = Failed;
		phaseSince = now;
		host.showFailed(index);
		host.report("failed", index);
	}

	public function streamEnded(now:Float) {
		switch (phase) {
			case Playing:
				host.report("end", index);
				advance(now);
			case Loading:
				// Over before anything was shown: an empty or broken file.
				streamFailed(now);
			default:
		}
	}

	public function tick(now:Float, streamTime:Float) {
		switch (phase) {
			case Loading:
				// A user who pauses while an item opens has not given up on it.
				if (paused)
					phaseSince = now;
				else if (now - phaseSince >= START_TIMEOUT_MS)
					streamFailed(now);
			case Failed:
				if (now - phaseSince >= FAILED_NOTICE_MS)
					advance(now);
			case Playing:
				if (paused || streamTime != lastStreamTime) {
					lastStreamTime = streamTime;
					lastProgressAt = now;
				} else if (now - lastProgressAt >= STALL_MS) {
					streamEnded(now);
				}
			default:
		}
	}

	/** Play after the list is done starts it again from the top. **/
	public function play(now:Float) {
		switch (phase) {
			case Ended:
				load(0, now);
			case Loading | Playing if (paused):
				setPaused(false);
			default:
		}
	}

	public function pause() {
		if ((phase == Loading || phase == Playing) && !paused)
			setPaused(true);
	}

	public function togglePlay(now:Float) {
		if (paused || phase == Ended)
			play(now);
		else
			pause();
	}

	public function next(now:Float) {
		if (count == 0)
			return;
		if (index + 1 < count)
			load(index + 1, now);
		else if (phase != Ended)
			finish();
	}

	public function previous(now:Float) {
		if (count == 0)
			return;
		load(index > 0 ? index - 1 : 0, now);
	}

	/**
		A seek after the list is done picks the last item up again, paused where the user
		put it, so that play goes on from there.
	**/
	public function seeked(now:Float) {
		lastProgressAt = now;
		if (phase == Ended) {
			phase = Playing;
			paused = true;
		}
		host.report("seek", index);
	}

	function load(i:Int, now:Float) {
		index = i;
		phase = Loading;
		phaseSince = now;
		paused = false;
		host.load(i);
		host.report("loading", i);
	}

	function advance(now:Float) {
		if (index + 1 < count)
			load(index + 1, now);
		else
			finish();
	}

	function finish() {
		phase = Ended;
		paused = false;
		host.stopAtEnd();
		host.report("listEnd", index);
	}

	function setPaused(value:Bool) {
		paused = value;
		host.setPaused(value);
		host.report(value ? "pause" : "play", index);
	}
}
