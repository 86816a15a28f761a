import flash.display.Graphics;
import flash.display.Sprite;
import flash.events.MouseEvent;

/** A square panel button whose symbol lights up under the mouse. **/
class PanelButton extends Sprite {
	public static inline final SIZE = 28;

	final drawSymbol:(Graphics, Float, Float, Int) -> Void;
	var hover = false;

	public function new(drawSymbol:(Graphics, Float, Float, Int) -> Void, onClick:() -> Void) {
		super();
		this.drawSymbol = drawSymbol;
		buttonMode = true;
		useHandCursor = true;
		mouseChildren = false;
		addEventListener(MouseEvent.ROLL_OVER, _ -> setHover(true));
		addEventListener(MouseEvent.ROLL_OUT, _ -> setHover(false));
		addEventListener(MouseEvent.CLICK, e -> {
			e.stopPropagation();
			onClick();
		});
		redraw();
	}

	public function redraw() {
		final g = graphics;
		g.clear();
		// The whole square takes clicks, not only the symbol's strokes.
		g.beginFill(0, 0);
		g.drawRect(0, 0, SIZE, SIZE);
		g.endFill();
		drawSymbol(g, SIZE / 2, SIZE / 2, hover ? Palette.SYMBOL_HOVER : Palette.SYMBOL);
	}

	function setHover(value:Bool) {
		hover = value;
		redraw();
	}
}
