/*
 * Implements the standard controls on top of TWinControl and TGraphicControl: a self-painted
 * panel, edit and memo boxes over the platform's EDIT class, a windowless button, and a frame for
 * a window made elsewhere. Windowed controls build CreateParams and call CreateWnd in their
 * constructors. Text moves as UTF-8 through Widen and Narrow, and text accessors do nothing or
 * return empty until a handle exists.
 */
#include "ui/std_controls.h"

#include "ui/wide.h"

namespace plumo::ui {

namespace {

std::string WindowText(HWND window) {
  if (!window) return {};
  // Length plus one leaves room for the null that GetWindowTextW writes; the string is then cut to
  // the count it returns, so a failed read gives an empty string.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return Narrow(text);
}

RECT ToRECT(const Rect& r) {
  return {r.left, r.top, r.right, r.bottom};
}

}  // namespace

// --- TPanel ---

TPanel::TPanel(TWinControl* parent) : TWinControl(parent) {
  CreateParams params;
  params.class_name = L"TPanel";
  params.style = WS_CLIPCHILDREN;
  params.ex_style = WS_EX_CONTROLPARENT;
  CreateWnd(params);
}

void TPanel::SetBevelOuter(TBevelCut bevel) {
  bevel_outer_ = bevel;
  Realign();
  Invalidate();
}

Rect TPanel::AlignRect() const {
  const Rect client = ClientRect();
  if (bevel_outer_ == TBevelCut::bvNone) return client;
  // The one-pixel inset matches the edge the panel paints, so aligned children stay inside the
  // bevel; a 100 by 50 client area gives {1, 1, 99, 49}.
  return {client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
}

void TPanel::PaintWindow(HDC dc) {
  RECT r = ToRECT(ClientRect());
  // BF_ADJUST shrinks r by the edge's width, so the caption is centred inside the bevel.
  if (bevel_outer_ != TBevelCut::bvNone) {
    DrawEdge(dc, &r, bevel_outer_ == TBevelCut::bvRaised ? BDR_RAISEDINNER : BDR_SUNKENOUTER,
             BF_RECT | BF_ADJUST);
  }
  if (Caption().empty()) return;
  SelectedObject font(dc, Font().Handle());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ColorToRGB(Font().color()));
  const std::wstring caption = Widen(Caption());
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &r,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// --- TEdit ---

TEdit::TEdit(TWinControl* parent) : TWinControl(parent) {
  TControl::SetColor(clWindow);
  SetTabStop(true);
  CreateParams params;
  params.class_name = L"EDIT";
  params.own_class = false;
  params.style = ES_AUTOHSCROLL | ES_LEFT;
  params.ex_style = WS_EX_CLIENTEDGE;
  CreateWnd(params);
}

std::string TEdit::Text() const {
  return WindowText(Handle());
}

void TEdit::SetText(const std::string& text) {
  if (Handle()) SetWindowTextW(Handle(), Widen(text).c_str());
}

bool TEdit::ReadOnly() const {
  // Read from the window's style bits, so a change made through EM_SETREADONLY is seen; false
  // while there is no handle.
  return Handle() && (GetWindowLongW(Handle(), GWL_STYLE) & ES_READONLY);
}

void TEdit::SetReadOnly(bool read_only) {
  if (Handle()) SendMessageW(Handle(), EM_SETREADONLY, read_only, 0);
}

void TEdit::SetBorderStyle(TEditBorderStyle border_style) {
  if (!Handle()) return;
  const LONG ex_style = GetWindowLongW(Handle(), GWL_EXSTYLE);
  SetWindowLongW(Handle(), GWL_EXSTYLE,
                 border_style == TEditBorderStyle::bsSingle ? (ex_style | WS_EX_CLIENTEDGE)
                                                            : (ex_style & ~WS_EX_CLIENTEDGE));
  // SWP_FRAMECHANGED makes the platform recompute the frame so the edge appears or goes at once;
  // position, size and z-order are left as they are.
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TEdit::SetColor(Color color) {
  // Dropping the brush makes CtlColor build one in the new colour on its next call.
  brush_ = GdiObject<HBRUSH>();
  TWinControl::SetColor(color);
}

HBRUSH TEdit::CtlColor(HDC dc) {
  // Made on first need and kept, so every repaint shares one brush until the colour changes.
  if (!brush_) brush_ = GdiObject<HBRUSH>(CreateSolidBrush(ColorToRGB(GetColor())));
  SetTextColor(dc, ColorToRGB(Font().color()));
  SetBkColor(dc, ColorToRGB(GetColor()));
  return brush_.get();
}

// --- TMemo ---

TMemo::TMemo(TWinControl* parent) : TWinControl(parent) {
  TControl::SetColor(clWindow);
  SetTabStop(true);
  CreateParams params;
  params.class_name = L"EDIT";
  params.own_class = false;
  params.style = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL;
  params.ex_style = WS_EX_CLIENTEDGE;
  CreateWnd(params);
}

std::vector<std::string> TMemo::Lines() const {
  const std::string text = WindowText(Handle());
  std::vector<std::string> lines;
  size_t start = 0;
  // CR, LF and a CR LF pair each end a line: "a\r\nb\n" gives {"a", "b"}, and a final break adds
  // no empty last line.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

void TMemo::SetLines(const std::vector<std::string>& lines) {
  if (!Handle()) return;
  // The edit control refuses text beyond its limit; a memo holds what it is given.
  SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);
  std::string text;
  // Lines are joined with CR LF, the break a multi-line edit control shows as a new line.
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += lines[i];
  }
  SetWindowTextW(Handle(), Widen(text).c_str());
}

std::string TMemo::Text() const {
  std::string text;
  // Built from Lines, so every break comes out as CR LF and the text ends with one unless there
  // are no lines.
  for (const std::string& line : Lines()) {
    text += line;
    text += "\r\n";
  }
  return text;
}

// --- TSpeedButton ---

void TSpeedButton::Paint(HDC dc) {
  // Pressed looks only while pressed_ is set and the pointer is over the control; moving off shows
  // the raised face without releasing.
  const bool down = pressed_ && MouseInControl();
  RECT r{0, 0, Width(), Height()};
  UINT state = DFCS_BUTTONPUSH;
  if (down) state |= DFCS_PUSHED;
  if (!Enabled()) state |= DFCS_INACTIVE;
  DrawFrameControl(dc, &r, DFC_BUTTON, state);
  if (down) OffsetRect(&r, 1, 1);
  SelectedObject font(dc, Font().Handle());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, Enabled() ? ColorToRGB(Font().color()) : GetSysColor(COLOR_GRAYTEXT));
  const std::wstring caption = Widen(Caption());
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &r,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void TSpeedButton::MouseMove(int, int) {
  if (pressed_) Invalidate();
}

// --- THostedControl ---

void THostedControl::Host(HWND window, std::function<void(const RECT&)> set_bounds) {
  set_bounds_ = std::move(set_bounds);
  AdoptWnd(window);
  // Called once here so the hosted window gets its first placement from the current bounds.
  BoundsChanged(BoundsRect());
}

void THostedControl::BoundsChanged(const Rect&) {
  if (set_bounds_) set_bounds_(ToRECT(BoundsRect()));
}

}  // namespace plumo::ui
