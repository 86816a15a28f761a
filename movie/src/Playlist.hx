import PanelMode;

/**
	What the player page hands the movie in its `xml` FlashVar: the sources to play, in order,
	and where the control panel goes. Anything it cannot read becomes an empty playlist, so a
	bad page shows a message instead of stopping the movie.
**/
class Playlist {
	public final sources:Array<String>;
	public final panelMode:PanelMode;

	public function new(sources:Array<String>, panelMode:PanelMode) {
		this.sources = sources;
		this.panelMode = panelMode;
	}

	public static function parse(text:Null<String>):Playlist {
		final empty = new Playlist([], Bottom);
		if (text == null || StringTools.trim(text) == "")
			return empty;
		final document = try Xml.parse(text) catch (e:Dynamic) null;
		if (document == null)
			return empty;
		final root = firstChildNamed(document, "vcastr");
		if (root == null)
			return empty;

		var mode = Bottom;
		final config = firstChildNamed(root, "config");
		if (config != null) {
			final modeElement = firstChildNamed(config, "controlPanelMode");
			if (modeElement != null)
				mode = panelModeOf(textOf(modeElement));
		}

		final sources = [];
		for (channel in childrenNamed(root, "channel"))
			for (item in childrenNamed(channel, "item")) {
				final source = firstChildNamed(item, "source");
				if (source == null)
					continue;
				final path = StringTools.trim(textOf(source));
				if (path != "")
					sources.push(path);
			}
		return new Playlist(sources, mode);
	}

	static function panelModeOf(word:String):PanelMode {
		return switch (StringTools.trim(word).toLowerCase()) {
			case "float": Floating;
			case "none": Hidden;
			default: Bottom;
		}
	}

	// Element names are matched without regard to case: hand-written playlists vary, and no
	// two elements of the format differ only in case.
	static function childrenNamed(parent:Xml, name:String):Array<Xml> {
		final wanted = name.toLowerCase();
		return [for (child in parent.elements()) if (child.nodeName.toLowerCase() == wanted) child];
	}

	static function firstChildNamed(parent:Xml, name:String):Null<Xml> {
		final found = childrenNamed(parent, name);
		return found.length > 0 ? found[0] : null;
	}

	static function textOf(element:Xml):String {
		final text = new StringBuf();
		for (child in element)
			if (child.nodeType == PCData || child.nodeType == CData)
				text.add(child.nodeValue);
		return text.toString();
	}
}
