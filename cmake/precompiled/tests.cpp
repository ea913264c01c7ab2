// The source of the target that makes the test programs' shared precompiled header; it holds no code.
