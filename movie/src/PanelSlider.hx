import flash.display.Sprite;
import flash.events.MouseEvent;

/**
	A horizontal bar that is clicked or dragged to a fraction: the progress bar and the volume.
	While the user drags, the bar follows the mouse and ignores what the stream reports.
**/
class PanelSlider extends Sprite {
	/** Called as the user drags (`done` false) and once on release (`done` true). **/
	public var onChange:(fraction:Float, done:Bool) -> Void = (_, _) -> {};

	public var dragging(default, null) = false;

	final height_:Int;
	var width_ = 100;
	var value = 0.0;
	var loaded = 0.0;
	var active = true;

	public function new(height:Int) {
		super();
		height_ = height;
		buttonMode = true;
		useHandCursor = true;
		addEventListener(MouseEvent.MOUSE_DOWN, startDrag_);
		redraw();
	}

	public function resize(width:Int) {
		width_ = width < 10 ? 10 : width;
		redraw();
	}

	/** The value shown, and how much of the bar is fetched already (drawn behind it). **/
	public function show(fraction:Float, loadedFraction:Float, enabled:Bool) {
		if (dragging)
			return;
		final clamped = clamp(fraction);
		final clampedLoaded = clamp(loadedFraction);
		if (clamped == value && clampedLoaded == loaded && enabled == active)
			return;
		value = clamped;
		loaded = clampedLoaded;
		active = enabled;
		buttonMode = enabled;
		redraw();
	}

	function startDrag_(e:MouseEvent) {
		if (!active || stage == null)
			return;
		e.stopPropagation();
		dragging = true;
		stage.addEventListener(MouseEvent.MOUSE_MOVE, drag);
		stage.addEventListener(MouseEvent.MOUSE_UP, endDrag);
		follow(false);
	}

	function drag(_:MouseEvent) {
		follow(false);
	}

	function endDrag(_:MouseEvent) {
		if (stage != null) {
			stage.removeEventListener(MouseEvent.MOUSE_MOVE, drag);
			stage.removeEventListener(MouseEvent.MOUSE_UP, endDrag);
		}
		follow(true);
		dragging = false;
	}

	function follow(done:Bool) {
		value = Layout.fractionAt(mouseX, 0, width_);
		redraw();
		onChange(value, done);
	}

	function redraw() {
		final g = graphics;
		g.clear();
		// A taller strip than the track takes the clicks, so the thin bar is easy to hit.
		g.beginFill(0, 0);
		g.drawRect(0, 0, width_, height_);
		g.endFill();
		final trackY = (height_ - 4) / 2;
		g.beginFill(Palette.TRACK);
		g.drawRect(0, trackY, width_, 4);
		g.endFill();
		if (loaded > 0) {
			g.beginFill(Palette.LOADED);
			g.drawRect(0, trackY, width_ * loaded, 4);
			g.endFill();
		}
		if (!active)
			return;
		g.beginFill(Palette.ACCENT);
		g.drawRect(0, trackY, width_ * value, 4);
		g.endFill();
		g.beginFill(Palette.SYMBOL_HOVER);
		g.drawCircle(width_ * value, height_ / 2, 5);
		g.endFill();
	}

	static function clamp(x:Float):Float {
		return x > 0 ? (x < 1 ? x : 1) : 0;
	}
}
