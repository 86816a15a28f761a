/** What the playlist sequence asks of the screen and the stream. **/
interface PlaybackHost {
	/** Starts fetching and playing the item; the host tells back when it starts or fails. **/
	function load(index:Int):Void;

	function setPaused(paused:Bool):Void;

	/** Shows that the item could not be played; it is skipped a moment later. **/
	function showFailed(index:Int):Void;

	/** The list is done: the last picture stays on screen. **/
	function stopAtEnd():Void;

	function showNothingToPlay():Void;

	function report(code:String, index:Int):Void;
}
