import Check.equals;
import Check.run;

class LayoutTests {
	static function box(b:Layout.Box):String {
		return b.x + "," + b.y + " " + b.width + "x" + b.height;
	}

	public static function all() {
		final area:Layout.Box = {x: 0, y: 0, width: 600, height: 325};

		run("Layout.PictureKeepsItsProportionsCentred", () -> {
			// 4:3 in a wide area: bars left and right.
			equals("83,0 433x325", box(Layout.fit(320, 240, area)));
			// Wider than the area: bars above and below.
			equals("0,131 600x63", box(Layout.fit(1920, 200, area)));
			// A small picture is scaled up, not shown at its own size.
			equals("0,0 600x325", box(Layout.fit(120, 65, area)));
		});

		run("Layout.UnknownPictureFillsTheArea", () -> {
			equals("0,0 600x325", box(Layout.fit(0, 0, area)));
			equals("0,0 600x325", box(Layout.fit(Math.NaN, 240, area)));
			equals("5,5 0x0", box(Layout.fit(320, 240, {x: 5, y: 5, width: -3, height: 0})));
		});

		run("Layout.TimesReadAsClockTimes", () -> {
			equals("0:00", Layout.formatTime(0));
			equals("0:59", Layout.formatTime(59.99));
			equals("1:01", Layout.formatTime(61));
			equals("59:59", Layout.formatTime(3599));
			equals("1:00:05", Layout.formatTime(3605));
			equals("0:00", Layout.formatTime(Math.NaN));
			equals("0:00", Layout.formatTime(-4));
			equals("0:00", Layout.formatTime(Math.POSITIVE_INFINITY));
		});

		run("Layout.BarFractionStaysOnTheBar", () -> {
			equals(0.5, Layout.fractionAt(60, 10, 100));
			equals(0.0, Layout.fractionAt(-40, 10, 100));
			equals(1.0, Layout.fractionAt(400, 10, 100));
			equals(0.0, Layout.fractionAt(50, 10, 0));
		});
	}
}
