import flash.display.Graphics;

/** The panel's symbols, drawn as vectors around the centre (cx, cy) so they scale cleanly. **/
class Icons {
	public static function play(g:Graphics, cx:Float, cy:Float, color:Int) {
		g.beginFill(color);
		g.moveTo(cx - 5, cy - 7);
		g.lineTo(cx + 7, cy);
		g.lineTo(cx - 5, cy + 7);
		g.lineTo(cx - 5, cy - 7);
		g.endFill();
	}

	public static function pause(g:Graphics, cx:Float, cy:Float, color:Int) {
		g.beginFill(color);
		g.drawRect(cx - 6, cy - 7, 4, 14);
		g.drawRect(cx + 2, cy - 7, 4, 14);
		g.endFill();
	}

	public static function previous(g:Graphics, cx:Float, cy:Float, color:Int) {
		g.beginFill(color);
		g.drawRect(cx - 6, cy - 6, 2, 12);
		g.moveTo(cx + 6, cy - 6);
		g.lineTo(cx - 3, cy);
		g.lineTo(cx + 6, cy + 6);
		g.lineTo(cx + 6, cy - 6);
		g.endFill();
	}

	public static function next(g:Graphics, cx:Float, cy:Float, color:Int) {
		g.beginFill(color);
		g.drawRect(cx + 4, cy - 6, 2, 12);
		g.moveTo(cx - 6, cy - 6);
		g.lineTo(cx + 3, cy);
		g.lineTo(cx - 6, cy + 6);
		g.lineTo(cx - 6, cy - 6);
		g.endFill();
	}

	public static function speaker(g:Graphics, cx:Float, cy:Float, color:Int, muted:Bool) {
		g.beginFill(color);
		g.moveTo(cx - 7, cy - 3);
		g.lineTo(cx - 4, cy - 3);
		g.lineTo(cx + 1, cy - 7);
		g.lineTo(cx + 1, cy + 7);
		g.lineTo(cx - 4, cy + 3);
		g.lineTo(cx - 7, cy + 3);
		g.lineTo(cx - 7, cy - 3);
		g.endFill();
		g.lineStyle(1.5, color);
		if (muted) {
			g.moveTo(cx + 3, cy - 3);
			g.lineTo(cx + 8, cy + 3);
			g.moveTo(cx + 8, cy - 3);
			g.lineTo(cx + 3, cy + 3);
		} else {
			g.moveTo(cx + 3, cy - 3);
			g.curveTo(cx + 6, cy, cx + 3, cy + 3);
			g.moveTo(cx + 5, cy - 6);
			g.curveTo(cx + 10, cy, cx + 5, cy + 6);
		}
		g.lineStyle();
	}

	public static function fullScreen(g:Graphics, cx:Float, cy:Float, color:Int, leave:Bool) {
		g.lineStyle(2, color);
		// Corner brackets: at the edges pointing out to enter, near the centre pointing in to leave.
		for (sx in [-1, 1])
			for (sy in [-1, 1]) {
				final x = cx + sx * (leave ? 2 : 7);
				final y = cy + sy * (leave ? 2 : 6);
				final reach = leave ? 4 : -4;
				g.moveTo(x + sx * reach, y);
				g.lineTo(x, y);
				g.lineTo(x, y + sy * reach);
			}
		g.lineStyle();
	}
}
