import Check.equals;
import Check.run;

class MediaPathsTests {
	public static function all() {
		run("MediaPaths.DrivePathsBecomeFileUrls", () -> {
			equals("file:///C:/Video/a b.flv", MediaPaths.url("C:/Video/a b.flv"));
			equals("file:///d:/x/y.flv", MediaPaths.url("d:\\x\\y.flv"));
			equals("file:///C:/Video/Grüße &+.flv", MediaPaths.url("C:/Video/Grüße &+.flv"));
		});

		run("MediaPaths.CharactersWithAMeaningInUrlsAreEscaped", () -> {
			equals("file:///C:/50%25 %231%3F.flv", MediaPaths.url("C:/50% #1?.flv"));
			equals("clips/a%23b.flv", MediaPaths.url("clips/a#b.flv"));
		});

		run("MediaPaths.NetworkPathsAndUrls", () -> {
			equals("file://server/share/a%25.flv", MediaPaths.url("\\\\server\\share\\a%.flv"));
			equals("http://127.0.0.1/a%20b.flv?x=1#t", MediaPaths.url("http://127.0.0.1/a%20b.flv?x=1#t"));
			equals("rtmp://host/app/stream", MediaPaths.url("rtmp://host/app/stream"));
		});

		run("MediaPaths.FileNameIsTheLastPart", () -> {
			equals("a b.flv", MediaPaths.fileName("C:/Video/a b.flv"));
			equals("y.flv", MediaPaths.fileName("d:\\x\\y.flv"));
			equals("plain.flv", MediaPaths.fileName("plain.flv"));
			equals("C:/Video/", MediaPaths.fileName("C:/Video/"));
		});
	}
}
