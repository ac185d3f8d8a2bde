/*
 * Passes the command line to `run`, whose result becomes the exit status.
 */
#include "app/cli.h"

int main(int argc, char** argv) { return outwit::app::run(argc, argv); }
