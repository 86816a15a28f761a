import flash.display.Sprite;
import flash.text.TextField;
import flash.text.TextFormat;

typedef PanelState = {
	time:Float,
	duration:Float,
	loaded:Float,
	playing:Bool,
	volume:Float,
	muted:Bool,
	fullScreen:Bool
};

/**
	The strip of controls: previous, play/pause, next, the progress bar, elapsed and total
	time, mute and volume, full screen. It only draws and forwards the user's wishes; the
	player decides what they do.
**/
class ControlPanel extends Sprite {
	public static inline final HEIGHT = 30;
	static inline final GAP = 6;
	static inline final VOLUME_WIDTH = 50;
	static inline final TIME_WIDTH = 92;

	public var onPlayPause:() -> Void = () -> {};
	public var onPrevious:() -> Void = () -> {};
	public var onNext:() -> Void = () -> {};
	public var onMute:() -> Void = () -> {};
	public var onFullScreen:() -> Void = () -> {};
	public var onSeek:(fraction:Float, done:Bool) -> Void = (_, _) -> {};
	public var onVolume:(fraction:Float) -> Void = _ -> {};

	public var seeking(get, never):Bool;

	final previousButton:PanelButton;
	final playButton:PanelButton;
	final nextButton:PanelButton;
	final progress:PanelSlider;
	final timeText:TextField;
	final muteButton:PanelButton;
	final volumeBar:PanelSlider;
	final fullScreenButton:PanelButton;
	var state:PanelState = {time: 0, duration: 0, loaded: 0, playing: false, volume: 1, muted: false, fullScreen: false};
	var shownTime = "";
	var width_ = 0;

	public function new() {
		super();
		previousButton = new PanelButton(Icons.previous, () -> onPrevious());
		playButton = new PanelButton((g, x, y, c) -> state.playing ? Icons.pause(g, x, y, c) : Icons.play(g, x, y, c), () -> onPlayPause());
		nextButton = new PanelButton(Icons.next, () -> onNext());
		progress = new PanelSlider(HEIGHT);
		progress.onChange = (f, done) -> onSeek(f, done);
		timeText = new TextField();
		timeText.selectable = false;
		timeText.mouseEnabled = false;
		timeText.defaultTextFormat = new TextFormat("_sans", 11, Palette.TEXT, null, null, null, null, null, flash.text.TextFormatAlign.CENTER);
		timeText.width = TIME_WIDTH;
		timeText.height = 18;
		muteButton = new PanelButton((g, x, y, c) -> Icons.speaker(g, x, y, c, state.muted || state.volume <= 0), () -> onMute());
		volumeBar = new PanelSlider(HEIGHT);
		volumeBar.onChange = (f, _) -> onVolume(f);
		fullScreenButton = new PanelButton((g, x, y, c) -> Icons.fullScreen(g, x, y, c, state.fullScreen), () -> onFullScreen());
		for (child in [previousButton, playButton, nextButton, progress, muteButton, volumeBar, fullScreenButton])
			addChild(child);
		addChild(timeText);
		update(state);
	}

	function get_seeking():Bool {
		return progress.dragging;
	}

	public function resize(width:Int) {
		width_ = width;
		final buttonY = Std.int((HEIGHT - PanelButton.SIZE) / 2);
		var x = GAP;
		for (button in [previousButton, playButton, nextButton]) {
			button.x = x;
			button.y = buttonY;
			x += PanelButton.SIZE;
		}
		x += GAP;
		// The progress bar takes whatever the fixed parts leave.
		var right = width - GAP - PanelButton.SIZE;
		fullScreenButton.x = right;
		fullScreenButton.y = buttonY;
		right -= GAP + VOLUME_WIDTH;
		volumeBar.x = right;
		volumeBar.resize(VOLUME_WIDTH);
		right -= PanelButton.SIZE;
		muteButton.x = right;
		muteButton.y = buttonY;
		right -= TIME_WIDTH;
		timeText.x = right;
		timeText.y = Std.int((HEIGHT - timeText.height) / 2);
		progress.x = x;
		progress.resize(right - GAP - x);
		redrawBackground();
	}

	public function update(next:PanelState) {
		final symbolsChanged = next.playing != state.playing || next.muted != state.muted
			|| (next.volume <= 0) != (state.volume <= 0) || next.fullScreen != state.fullScreen;
		state = next;
		if (symbolsChanged)
			for (button in [playButton, muteButton, fullScreenButton])
				button.redraw();
		final known = next.duration > 0;
		progress.show(known ? next.time / next.duration : 0, next.loaded, known);
		volumeBar.show(next.muted ? 0 : next.volume, 0, true);
		final text = Layout.formatTime(next.time) + " / " + Layout.formatTime(next.duration);
		if (text != shownTime) {
			shownTime = text;
			timeText.text = text;
		}
	}

	function redrawBackground() {
		final g = graphics;
		g.clear();
		g.beginFill(Palette.PANEL);
		g.drawRect(0, 0, width_, HEIGHT);
		g.endFill();
		g.beginFill(Palette.PANEL_EDGE);
		g.drawRect(0, 0, width_, 1);
		g.endFill();
	}
}
