// Placeholder entry point; the demo window and then the real start-up replace it.
int main() { return 0; }
