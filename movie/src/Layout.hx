typedef Box = {x:Int, y:Int, width:Int, height:Int};

/** Geometry and text the movie shows, kept apart from the display list so it can be tested. **/
class Layout {
	/**
		The largest box of the picture's proportions that fits the area, centred; the rest of
		the area stays background. A picture of unknown size fills the area.
	**/
	public static function fit(pictureWidth:Float, pictureHeight:Float, area:Box):Box {
		if (!(pictureWidth > 0) || !(pictureHeight > 0) || area.width <= 0 || area.height <= 0)
			return {x: area.x, y: area.y, width: Std.int(Math.max(area.width, 0)), height: Std.int(Math.max(area.height, 0))};
		final scale = Math.min(area.width / pictureWidth, area.height / pictureHeight);
		final width = Std.int(Math.min(area.width, Math.round(pictureWidth * scale)));
		final height = Std.int(Math.min(area.height, Math.round(pictureHeight * scale)));
		return {
			x: area.x + Std.int((area.width - width) / 2),
			y: area.y + Std.int((area.height - height) / 2),
			width: width,
			height: height
		};
	}

	/** "m:ss", or "h:mm:ss" from an hour on; anything unknown reads as zero. **/
	public static function formatTime(seconds:Float):String {
		if (!(seconds > 0) || !Math.isFinite(seconds))
			seconds = 0;
		final total = Math.floor(seconds);
		final hours = Std.int(total / 3600);
		final minutes = Std.int((total % 3600) / 60);
		final secs = Std.int(total % 60);
		final tail = StringTools.lpad(Std.string(secs), "0", 2);
		return hours > 0 ? hours + ":" + StringTools.lpad(Std.string(minutes), "0", 2) + ":" + tail : minutes + ":" + tail;
	}

	/** Where a click or drag at `x` on a bar lands, as a fraction of the bar. **/
	public static function fractionAt(x:Float, barX:Float, barWidth:Float):Float {
		if (!(barWidth > 0))
			return 0;
		return Math.max(0, Math.min(1, (x - barX) / barWidth));
	}
}
