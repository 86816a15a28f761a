import PlaybackPhase;
import Check.equals;
import Check.run;

/** Writes down what the sequence asks for, one word per call. **/
class RecordingHost implements PlaybackHost {
	public final calls:Array<String> = [];

	public function new() {}

	public function load(index:Int)
		calls.push("load " + index);

	public function setPaused(paused:Bool)
		calls.push(paused ? "pause" : "resume");

	public function showFailed(index:Int)
		calls.push("show-failed " + index);

	public function stopAtEnd()
		calls.push("stop-at-end");

	public function showNothingToPlay()
		calls.push("nothing");

	public function report(code:String, index:Int)
		calls.push(code + ":" + index);

	public function take():String {
		final text = calls.join(", ");
		calls.resize(0);
		return text;
	}
}

class PlaybackTests {
	static function started(count:Int):{playback:Playback, host:RecordingHost} {
		final host = new RecordingHost();
		final playback = new Playback(count, host);
		playback.begin(0);
		playback.streamStarted(100);
		host.take();
		return {playback: playback, host: host};
	}

	public static function all() {
		run("Playback.ItemsPlayInOrderAndTheLastStays", () -> {
			final host = new RecordingHost();
			final p = new Playback(3, host);
			p.begin(0);
			for (i in 0...3) {
				p.streamStarted(i * 1000 + 100);
				p.streamEnded(i * 1000 + 900);
			}
			equals("load 0, loading:0, start:0, end:0, load 1, loading:1, start:1, end:1, load 2, loading:2, start:2, end:2, stop-at-end, listEnd:2",
				host.take());
			equals(Ended, p.phase);
		});

		run("Playback.EmptyListSaysSoAndIgnoresControls", () -> {
			final host = new RecordingHost();
			final p = new Playback(0, host);
			p.begin(0);
			p.next(10);
			p.previous(20);
			p.togglePlay(30);
			p.tick(100000, 0);
			equals("nothing, empty:-1", host.take());
		});

		run("Playback.ItemThatNeverStartsIsShownFailedThenSkipped", () -> {
			final host = new RecordingHost();
			final p = new Playback(2, host);
			p.begin(0);
			host.take();
			p.tick(Playback.START_TIMEOUT_MS - 1, 0);
			equals("", host.take());
			p.tick(Playback.START_TIMEOUT_MS, 0);
			equals("show-failed 0, failed:0", host.take());
			// A stream that wakes up after it was given up on changes nothing.
			p.streamStarted(Playback.START_TIMEOUT_MS + 10);
			p.tick(Playback.START_TIMEOUT_MS + Playback.FAILED_NOTICE_MS - 1, 0);
			equals("", host.take());
			p.tick(Playback.START_TIMEOUT_MS + Playback.FAILED_NOTICE_MS, 0);
			equals("load 1, loading:1", host.take());
		});

		run("Playback.FailureOfTheLastItemEndsTheList", () -> {
			final s = started(1);
			s.playback.streamFailed(200);
			s.playback.tick(200 + Playback.FAILED_NOTICE_MS, 0);
			equals("show-failed 0, failed:0, stop-at-end, listEnd:0", s.host.take());
		});

		run("Playback.StreamOverBeforeItStartedIsAFailure", () -> {
			final host = new RecordingHost();
			final p = new Playback(2, host);
			p.begin(0);
			host.take();
			p.streamEnded(50);
			equals("show-failed 0, failed:0", host.take());
		});

		run("Playback.PausingWhileOpeningDoesNotGiveUpOnTheItem", () -> {
			final host = new RecordingHost();
			final p = new Playback(1, host);
			p.begin(0);
			p.pause();
			p.tick(Playback.START_TIMEOUT_MS * 3, 0);
			p.play(Playback.START_TIMEOUT_MS * 3);
			p.tick(Playback.START_TIMEOUT_MS * 4 - 1, 0);
			equals("load 0, loading:0, pause, pause:0, resume, play:0", host.take());
		});

		run("Playback.StreamStandingStillEndsTheItemUnlessPaused", () -> {
			final s = started(2);
			s.playback.tick(1000, 0.5);
			s.playback.tick(1000 + Playback.STALL_MS - 1, 0.5);
			equals("", s.host.take());
			s.playback.pause();
			s.playback.tick(1000 + Playback.STALL_MS * 5, 0.5);
			s.playback.play(1000 + Playback.STALL_MS * 5);
			equals("pause, pause:0, resume, play:0", s.host.take());
			s.playback.tick(1000 + Playback.STALL_MS * 6, 0.5);
			equals("end:0, load 1, loading:1", s.host.take());
		});

		run("Playback.PlayAfterTheEndStartsAgain", () -> {
			final s = started(1);
			s.playback.streamEnded(500);
			s.host.take();
			s.playback.togglePlay(600);
			equals("load 0, loading:0", s.host.take());
		});

		run("Playback.SeekAfterTheEndResumesFromThere", () -> {
			final s = started(1);
			s.playback.streamEnded(500);
			s.playback.seeked(600);
			s.host.take();
			equals(Playing, s.playback.phase);
			s.playback.togglePlay(700);
			equals("resume, play:0", s.host.take());
		});

		run("Playback.NextAndPreviousStayInTheList", () -> {
			final s = started(2);
			s.playback.previous(200);
			equals("load 0, loading:0", s.host.take());
			s.playback.next(300);
			equals("load 1, loading:1", s.host.take());
			s.playback.next(400);
			equals("stop-at-end, listEnd:1", s.host.take());
			s.playback.next(500);
			equals("", s.host.take());
			s.playback.previous(600);
			equals("load 0, loading:0", s.host.take());
		});

		run("Playback.PauseAndPlayAreReportedOnce", () -> {
			final s = started(1);
			s.playback.pause();
			s.playback.pause();
			s.playback.play(300);
			s.playback.play(400);
			equals("pause, pause:0, resume, play:0", s.host.take());
		});
	}
}
