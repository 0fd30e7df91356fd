#include "app/Application.h"
#include "app/LaunchOptions.h"

int main(int argc, char** argv) {
  LaunchOptions options;
  int exitCode = 0;
  if (!ParseCommandLine(argc, argv, options, exitCode)) return exitCode;
  return Application(options).Run();
}
