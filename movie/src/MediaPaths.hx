/**
	Turns a playlist source into something the Flash runtime can fetch. The page carries plain
	file paths such as `C:/Video/a b.flv`; as a URL, a `#` would start a fragment, a `?` a query
	and a `%` an escape, so those three are escaped and drive and network paths become `file:`
	URLs. Sources that already name a scheme are left as they are.
**/
class MediaPaths {
	static final drivePath = ~/^[A-Za-z]:\//;
	static final schemed = ~/^[A-Za-z][A-Za-z0-9+.\-]+:/;

	public static function url(source:String):String {
		final path = StringTools.replace(source, "\\", "/");
		if (drivePath.match(path))
			return "file:///" + escape(path);
		if (StringTools.startsWith(path, "//"))
			return "file:" + escape(path);
		if (schemed.match(path))
			return source;
		return escape(path);
	}

	/** The name a user knows the file by, for captions. **/
	public static function fileName(source:String):String {
		final path = StringTools.replace(source, "\\", "/");
		final slash = path.lastIndexOf("/");
		final name = path.substr(slash + 1);
		return name != "" ? name : source;
	}

	static function escape(path:String):String {
		final result = new StringBuf();
		for (i in 0...path.length) {
			final c = path.charAt(i);
			result.add(switch (c) {
				case "%": "%25";
				case "#": "%23";
				case "?": "%3F";
				default: c;
			});
		}
		return result.toString();
	}
}
