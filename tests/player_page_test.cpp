/*
 * Tests BuildPlayerPageLines, which puts one item-template copy per path in place of the page
 * template's {lists} line, with each {path} filled in. It also tests the helpers that join, split
 * and escape the page text and form local file addresses. Local decoders follow the page the way a
 * browser and the Flash movie read it, checking that escaped paths arrive unchanged.
 */
#include "app/player_page.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/player_page_text.h"

namespace plumo::app {
namespace {

using test::ExpectedPage;
using test::PageItem;

std::string PageText(const std::vector<std::string>& paths) {
  return JoinTextLines(BuildPlayerPageLines(PageTemplateLines(), ItemTemplateLines(), paths));
}

std::string FileText(const std::vector<std::string>& paths) {
  const std::vector<uint8_t> bytes =
      Utf8WithBomBytes(BuildPlayerPageLines(PageTemplateLines(), ItemTemplateLines(), paths));
  return std::string(bytes.begin(), bytes.end());
}

TEST(PlayerPage, OnePathGivesOneItemFollowedByAnEmptyLine) {
  EXPECT_EQ(FileText({"C:\\Video\\a b.flv"}),
            "\xEF\xBB\xBF" + ExpectedPage(PageItem("C:/Video/a b.flv") + "\r\n"));
}

TEST(PlayerPage, ThreePathsKeepTheirOrderWithOneEmptyLineBetween) {
  EXPECT_EQ(PageText({"C:\\a.flv", "D:\\b\\c.f4v", "\\\\server\\share\\d.flv"}),
            ExpectedPage(PageItem("C:/a.flv") + "\r\n" + PageItem("D:/b/c.f4v") + "\r\n" +
                         PageItem("//server/share/d.flv") + "\r\n"));
}

TEST(PlayerPage, PlaceholderTextInsideAPathIsWrittenLiterally) {
  // The path is substituted only once, so braces inside it are never taken for placeholders.
  EXPECT_EQ(PageText({"C:\\{lists}\\{path}.flv"}),
            ExpectedPage(PageItem("C:/{lists}/{path}.flv") + "\r\n"));
}

TEST(PlayerPage, NonAsciiNamesAreWrittenAsUtf8AfterTheByteOrderMark) {
  const std::string name = "C:\\\xE5\xBD\xB1\xE7\x89\x87\\caf\xC3\xA9.flv";
  const std::string file = FileText({name});
  EXPECT_EQ(file.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_THAT(file, testing::HasSubstr("<source>C:/\xE5\xBD\xB1\xE7\x89\x87/caf\xC3\xA9.flv<"));
}

TEST(PlayerPage, StrayLineBreaksInsideTheTemplatesBecomeCrLf) {
  const std::vector<std::string> page = {"a\nb\rc", "{lists}", "z"};
  const std::vector<std::string> item = {"<{path}>"};
  // A bare CR or LF inside a template line splits it into separate lines. Each item is followed by
  // an empty line, and the final line also ends in CR LF.
  EXPECT_EQ(JoinTextLines(BuildPlayerPageLines(page, item, {"p", "q"})),
            "a\r\nb\r\nc\r\n<p>\r\n\r\n<q>\r\n\r\nz\r\n");
}

TEST(TextLines, SplitsOnEveryKindOfBreakWithoutATrailingEmptyLine) {
  EXPECT_THAT(SplitTextLines("a\r\nb\rc\nd"), testing::ElementsAre("a", "b", "c", "d"));
  EXPECT_THAT(SplitTextLines("a\r\n\r\n"), testing::ElementsAre("a", ""));
  // LF then CR are two breaks rather than one CR LF pair, giving two empty lines, and a final
  // break adds no empty line after it.
  EXPECT_THAT(SplitTextLines("\n\r"), testing::ElementsAre("", ""));
  EXPECT_THAT(SplitTextLines(""), testing::IsEmpty());
}

TEST(TextLines, ReplaceAllDoesNotRescanWhatItInserted) {
  // The search resumes after each inserted copy, so "{x}" in the replacement is not replaced
  // again. An empty pattern changes nothing, and matches are taken left to right without overlap,
  // so "aaa" gives "ba".
  EXPECT_EQ(ReplaceAll("{x}{x}", "{x}", "{x}{x}"), "{x}{x}{x}{x}");
  EXPECT_EQ(ReplaceAll("abc", "", "z"), "abc");
  EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
}

// The decoders the path meets between the file and the movie.
std::string DecodeHtmlAttribute(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      for (auto [entity, c] : {std::pair{"&amp;", '&'},
                               {"&lt;", '<'},
                               {"&gt;", '>'},
                               {"&quot;", '"'},
                               {"&apos;", '\''}}) {
        if (text.substr(i).starts_with(entity)) {
          out += c;
          // Steps to the entity's last character, and the loop's ++i then moves past it.
          i += std::string_view(entity).size() - 1;
          break;
        }
      }
      continue;
    }
    out += text[i];
  }
  return out;
}

std::string DecodeFlashVars(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// What the movie reads as the item's source, following the page the way a browser and the
// movie do: the attribute value, its FlashVars decoding, then the XML element text.
std::string SourceSeenByTheMovie(const std::string& page) {
  const std::string marker = "<param name=\"FlashVars\" value=\"";
  const size_t start = page.find(marker) + marker.size();
  // The value ends at the next double quote, so a quote from the path must reach the page escaped.
  const size_t end = page.find('"', start);
  const std::string flash_vars = DecodeHtmlAttribute(page.substr(start, end - start));
  // An unescaped '&' left after attribute decoding would start another FlashVars variable and cut
  // the XML short.
  EXPECT_EQ(flash_vars.find('&'), std::string::npos) << "a second FlashVars variable began";
  const std::string xml = DecodeFlashVars(flash_vars.substr(4));
  const size_t open = xml.find("<source>") + 8;
  return DecodeHtmlAttribute(xml.substr(open, xml.find("</source>") - open));
}

TEST(PlayerPage, PathsWithMarkupAndSeparatorCharactersReachTheMovieExactly) {
  for (const std::string path :
       {"C:\\Tom & Jerry\\100% <best> \"cut\" 1+1.flv", "C:\\%26amp;\\&amp;.flv",
        "C:\\a'b\\x=y.flv", "C:\\plain\\a b.flv"}) {
    std::string expected = path;
    std::replace(expected.begin(), expected.end(), '\\', '/');
    EXPECT_EQ(SourceSeenByTheMovie(PageText({path})), expected) << path;
  }
}

TEST(PlayerPage, EscapingLeavesOrdinaryCharactersAlone) {
  EXPECT_EQ(PlaylistPath("C:\\My Videos\\a-b_c (1) [x] 'q' =.flv"),
            "C:/My Videos/a-b_c (1) [x] 'q' =.flv");
  // Each of the characters & < > " first becomes an XML entity whose '&' is then escaped as %26.
  // '%' and '+' become %25 and %2B so that FlashVars decoding gives them back.
  EXPECT_EQ(PlaylistPath("&<>\"%+"), "%26amp;%26lt;%26gt;%26quot;%25%2B");
}

// The file a browser opens for a local address: the path ends where a query or a fragment
// begins, and its escapes are decoded.
std::string PathTheBrowserOpens(std::string_view address) {
  address.remove_prefix(std::string_view("file:/").size());
  address = address.substr(0, address.find_first_of("?#"));
  std::string path;
  for (size_t i = 0; i < address.size(); ++i) {
    const auto hex = [&](size_t at) {
      return at < address.size() && std::isxdigit(static_cast<unsigned char>(address[at]));
    };
    // Only a '%' followed by two hex digits is decoded; any other '%' is kept as written.
    if (address[i] == '%' && hex(i + 1) && hex(i + 2)) {
      path += static_cast<char>(std::stoi(std::string(address.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      path += address[i];
    }
  }
  return path;
}

TEST(LocalFiles, AddressKeepsTheFolderBackslashes) {
  // FolderOf keeps the trailing backslash. The address is "file:/" followed by the folder and name
  // unchanged, even with spaces, '&', ';', '+', '=' and non-ASCII bytes.
  EXPECT_EQ(LocalFileAddress(FolderOf("C:\\Apps\\Player\\player.exe"), "FlvAPI.dat"),
            "file:/C:\\Apps\\Player\\FlvAPI.dat");
  const std::string ordinary = "D:\\Program Files (x86)\\Pl\xC3\xBCmo & Co; 1+1=2 ~'!\\";
  EXPECT_EQ(LocalFileAddress(ordinary, "list.fls"), "file:/" + ordinary + "list.fls");
  EXPECT_EQ(FolderOf("player.exe"), "");
  EXPECT_EQ(FolderOf("C:player.exe"), "C:");
}

TEST(LocalFiles, FoldersWithFragmentQueryOrEscapeCharactersStillNameTheirPage) {
  for (const std::string folder :
       {"C:\\Tools\\C# Player\\", "C:\\100%25 sure\\", "D:\\Why?\\#1 % off\\"}) {
    // A browser would end the path at '#' or '?' and decode "%25" to '%', so the address must
    // encode these characters for the decoded path to equal the folder plus "list.fls".
    EXPECT_EQ(PathTheBrowserOpens(LocalFileAddress(folder, "list.fls")), folder + "list.fls")
        << folder;
  }
}

}  // namespace
}  // namespace plumo::app
