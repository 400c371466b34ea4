#pragma once

// The start-up order: splash, application title, the five long-lived objects
// in their order, the message loop. Returns the loop's exit code.
int RunApplication(int argc, char** argv);
