class MovieLogicTests {
	static function main() {
		PlaylistTests.all();
		MediaPathsTests.all();
		LayoutTests.all();
		PlaybackTests.all();
		Check.finish();
	}
}
