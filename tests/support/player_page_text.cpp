/*
 * Builds the expected text of the player page by hand, with CRLF line ends throughout.
 * ExpectedPage wraps the caller's channel lines in the fixed page text and, when asked, puts the
 * video fallback just before the object's closing tag. ExpectedPageFile fills the channel with one
 * PageItem per source and puts the UTF-8 byte-order mark in front.
 */
#include "support/player_page_text.h"

namespace plumo::test {

std::string ExpectedVideoFallback() {
  return "<div id=\"plumoFallback\" style=\"position:relative;width:600px;height:355px;"
         "background:#000000\">\r\n"
         "<video id=\"plumoVideo\" width=\"600\" height=\"355\" controls=\"controls\" "
         "data-status=\"list.js\"></video>\r\n"
         "<div id=\"plumoLines\" style=\"display:none;position:absolute;left:0;top:0;width:592px;"
         "padding:4px;background:#000000;color:#ffffff;font:12px "
         "Tahoma,Arial,sans-serif\"></div>\r\n"
         "</div>\r\n"
         "<script type=\"text/javascript\" src=\"FlvVideo.js\"></script>\r\n";
}

std::string ExpectedPage(std::string_view channel, bool with_video) {
  // Must match the written page byte for byte, including the line break inside the onselectstart
  // value.
  std::string page =
      "<body leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\" "
      "scroll=\"no\" bgcolor=\"#ffffff\" oncontextmenu=self.event.returnValue=false "
      "onselectstart=\"return \r\n"
      "false\">\r\n"
      "<object type=\"application/x-shockwave-flash\" data=\"VisibleAPI.dat\" id=\"vcastr3\" "
      "width=\"600\" height=\"355\">\r\n"
      "<param name=\"movie\" value=\"VisibleAPI.dat\"/> \r\n"
      "<param name=\"allowFullScreen\" value=\"true\" />\r\n"
      "<param name=\"FlashVars\" value=\"xml=\r\n"
      "<vcastr>\r\n"
      "\t<config>\r\n"
      "\t\t<controlPanelMode>bottom</controlPanelMode>\r\n"
      "\t</config>\r\n"
      "\t<channel>\r\n";
  // Inserted verbatim; the closing channel tag follows directly, so the caller's lines carry their
  // own CRLF.
  page += channel;
  page +=
      "\t</channel>\r\n"
      "</vcastr>\"/>\r\n";
  // The fallback sits inside the object element, after its parameters.
  if (with_video) page += ExpectedVideoFallback();
  page +=
      "</object>\r\n"
      "</body>\r\n";
  return page;
}

std::string PageItem(std::string_view source) {
  return "\t\t<item>\r\n\t\t\t<source>" + std::string(source) + "</source>\r\n\t\t</item>\r\n";
}

std::string ExpectedPageFile(const std::vector<std::string>& sources, bool with_video) {
  std::string channel;
  for (const std::string& source : sources)
    channel += PageItem(source) + "\r\n";
  return "\xEF\xBB\xBF" + ExpectedPage(channel, with_video);
}

}  // namespace plumo::test
