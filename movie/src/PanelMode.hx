/** Where the page wants the control panel. **/
enum PanelMode {
	/** Below the video, always shown. **/
	Bottom;

	/** Over the lower edge of the video, hidden while the mouse rests. **/
	Floating;

	Hidden;
}
