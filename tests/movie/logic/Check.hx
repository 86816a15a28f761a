import haxe.PosInfos;

/** Just enough of a test runner for the movie's logic under Haxe's interpreter. **/
class Check {
	static var passed = 0;
	static var failed = 0;
	static var current = "";

	public static function run(name:String, test:() -> Void) {
		current = name;
		final before = failed;
		try {
			test();
		} catch (e:Dynamic) {
			fail("threw " + Std.string(e));
		}
		if (failed == before)
			passed++;
	}

	public static function equals<T>(expected:T, actual:T, ?pos:PosInfos) {
		if (expected != actual)
			fail("expected " + Std.string(expected) + " but got " + Std.string(actual), pos);
	}

	public static function isTrue(condition:Bool, what:String, ?pos:PosInfos) {
		if (!condition)
			fail(what, pos);
	}

	public static function finish() {
		Sys.println(passed + " passed, " + failed + " failed");
		Sys.exit(failed == 0 ? 0 : 1);
	}

	static function fail(message:String, ?pos:PosInfos) {
		failed++;
		final where = pos == null ? "" : pos.fileName + ":" + pos.lineNumber + ": ";
		Sys.println("FAIL " + current + ": " + where + message);
	}
}
