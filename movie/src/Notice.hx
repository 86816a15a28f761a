import flash.display.Sprite;
import flash.text.TextField;
import flash.text.TextFormat;

/**
	A short line of text on a dark plate over the video, such as the name of the file that
	starts or why one is skipped. It hides itself when its time is up.
**/
class Notice extends Sprite {
	static inline final PADDING = 6;

	final field:TextField;
	var hideAt = -1.0;

	public function new(size:Int) {
		super();
		mouseEnabled = false;
		mouseChildren = false;
		field = new TextField();
		field.selectable = false;
		field.multiline = false;
		field.defaultTextFormat = new TextFormat("_sans", size, Palette.TEXT);
		field.x = PADDING;
		field.y = PADDING - 2;
		addChild(field);
		visible = false;
	}

	/** Shows `text` until `until` (a clock value), or until replaced when `until` is negative. **/
	public function show(text:String, color:Int, until:Float, maxWidth:Int) {
		field.textColor = color;
		field.text = text;
		// A long name is cut at the edge of the video rather than running off it.
		field.width = Math.min(field.textWidth + 4, Math.max(maxWidth - 2 * PADDING, 20));
		field.height = field.textHeight + 4;
		final g = graphics;
		g.clear();
		g.beginFill(0x000000, 0.6);
		g.drawRoundRect(0, 0, field.width + 2 * PADDING, field.height + 2 * PADDING - 4, 8, 8);
		g.endFill();
		hideAt = until;
		visible = true;
	}

	/** What the notice says while it shows. **/
	public var text(get, never):String;

	function get_text():String {
		return field.text;
	}

	public function hide() {
		visible = false;
		hideAt = -1;
	}

	public function tick(now:Float) {
		if (visible && hideAt >= 0 && now >= hideAt)
			hide();
	}
}
