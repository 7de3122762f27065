// Placeholder entry point; replaced by the command line and protocol.
int main() { return 0; }
