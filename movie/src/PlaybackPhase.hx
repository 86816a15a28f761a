enum PlaybackPhase {
	Idle;
	Empty;
	Loading;
	Playing;
	Failed;
	Ended;
}
