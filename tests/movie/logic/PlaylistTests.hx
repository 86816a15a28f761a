import PanelMode;
import Check.equals;
import Check.isTrue;
import Check.run;

class PlaylistTests {
	// The playlist as it reaches the movie from a page the player wrote: CR LF line ends,
	// tabs, an empty line after every item.
	static function page(sources:Array<String>):String {
		final items = [for (s in sources) "\t\t<item>\r\n\t\t\t<source>" + s + "</source>\r\n\t\t</item>\r\n"].join("\r\n");
		return "\r\n<vcastr>\r\n\t<config>\r\n\t\t<controlPanelMode>bottom</controlPanelMode>\r\n\t</config>\r\n\t<channel>\r\n" + items
			+ "\r\n\t</channel>\r\n</vcastr>";
	}

	public static function all() {
		run("Playlist.PageFromThePlayerGivesItsSourcesInOrder", () -> {
			final playlist = Playlist.parse(page(["C:/Video/a b.flv", "D:/c.flv", "//server/share/d.f4v"]));
			equals("C:/Video/a b.flv|D:/c.flv|//server/share/d.f4v", playlist.sources.join("|"));
			equals(Bottom, playlist.panelMode);
		});

		run("Playlist.EscapedCharactersArriveAsTheFileNameHasThem", () -> {
			final playlist = Playlist.parse(page(["C:/a&amp;b &lt;1&gt; &quot;x&quot; &#233;.flv", "<![CDATA[C:/c&d.flv]]>"]));
			equals("C:/a&b <1> \"x\" é.flv", playlist.sources[0]);
			equals("C:/c&d.flv", playlist.sources[1]);
		});

		run("Playlist.AnythingUnreadableIsNothingToPlay", () -> {
			for (text in [null, "", "  \r\n\t", "<vcastr><channel><item>", "<vcastr></channel>", "not xml at all", "<other><channel><item><source>a.flv</source></item></channel></other>",
				"<vcastr><config/></vcastr>"]) {
				final playlist = Playlist.parse(text);
				equals(0, playlist.sources.length);
				equals(Bottom, playlist.panelMode);
			}
		});

		run("Playlist.ItemsWithoutASourceAreLeftOut", () -> {
			final playlist = Playlist.parse("<vcastr><channel><item/><item><source>  </source></item><item><title>x</title></item>"
				+ "<item><source> C:/a.flv </source><source>C:/second.flv</source></item></channel></vcastr>");
			equals("C:/a.flv", playlist.sources.join("|"));
		});

		run("Playlist.ItemsOfEveryChannelPlayAndNamesIgnoreCase", () -> {
			final playlist = Playlist.parse("<VCastr><Channel><Item><Source>a.flv</Source></Item></Channel>"
				+ "<channel><item><source>b.flv</source></item></channel></VCastr>");
			equals("a.flv|b.flv", playlist.sources.join("|"));
		});

		run("Playlist.PanelModeFollowsTheConfig", () -> {
			function mode(word:String)
				return Playlist.parse("<vcastr><config><controlPanelMode>" + word + "</controlPanelMode></config></vcastr>").panelMode;
			equals(Floating, mode("float"));
			equals(Hidden, mode(" NONE "));
			equals(Bottom, mode("bottom"));
			equals(Bottom, mode("sideways"));
		});

		run("Playlist.LongListsKeepEveryItem", () -> {
			final sources = [for (i in 0...2000) "C:/v/" + i + ".flv"];
			final playlist = Playlist.parse(page(sources));
			isTrue(playlist.sources.length == 2000 && playlist.sources[1999] == "C:/v/1999.flv", "items lost");
		});
	}
}
