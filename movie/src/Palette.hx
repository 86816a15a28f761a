/** The movie's colours: a dark panel with light symbols and the start page's green. **/
class Palette {
	public static inline final BACKGROUND = 0x000000;
	public static inline final PANEL = 0x171a21;
	public static inline final PANEL_EDGE = 0x2c313d;
	public static inline final SYMBOL = 0xc9ceda;
	public static inline final SYMBOL_HOVER = 0xffffff;
	public static inline final TRACK = 0x3a4050;
	public static inline final LOADED = 0x5a6275;
	public static inline final ACCENT = 0x7fd35b;
	public static inline final TEXT = 0xe8ebf2;
	public static inline final FAILURE = 0xff7a6b;
}
