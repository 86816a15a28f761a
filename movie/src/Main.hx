import flash.Lib;
import flash.display.StageAlign;
import flash.display.StageScaleMode;
import flash.events.Event;

/** The player movie: reads the page's playlist and plays it. **/
class Main {
	static var player:MoviePlayer;

	static function main() {
		final root = Lib.current;
		if (root.stage != null)
			start();
		else
			root.addEventListener(Event.ADDED_TO_STAGE, _ -> start());
	}

	static function start() {
		final stage = Lib.current.stage;
		// Laid out in stage pixels, so full screen gets a larger picture, not a larger panel.
		stage.scaleMode = StageScaleMode.NO_SCALE;
		stage.align = StageAlign.TOP_LEFT;
		stage.showDefaultContextMenu = false;
		player = new MoviePlayer(stage, Playlist.parse(flashVar("xml")));
	}

	static function flashVar(name:String):Null<String> {
		try {
			final value:Dynamic = Reflect.field(Lib.current.loaderInfo.parameters, name);
			return value == null ? null : Std.string(value);
		} catch (e:Dynamic) {
			return null;
		}
	}
}
