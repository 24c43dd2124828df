// What every host of the WebAssembly program does, in node and in a page: make
// a fresh instance of the program for a game, give it the host's input and
// output, and run its main, awaiting it while the program waits for input.

// Runs one game. `read(size)` resolves to a Uint8Array of 1 to size bytes, an
// empty one at the end of the input, or an error's name ("EBADF", ...);
// `write(fd, bytes)` writes some of the bytes and returns how many, or an
// error's name; `open(path)`, when given, opens a file for writing, as
// `--trace=FILE` asks, and returns a descriptor that `write` then takes (3
// and up), or an error's name; without it the program can open no file.
// `compiled`, when given, is the program's WebAssembly.Module,
// compiled once by the host and instantiated here for this game alone;
// `printErr`, when given, takes what the runtime itself has to say.
// Resolves to the program's exit status; rejects if the program cannot start
// or traps.
export async function runFruitsalad(
  createFruitsalad,
  { args = [], read, write, open = null, environment = {}, compiled = null, printErr = null },
) {
  const program = await new Promise((resolve, reject) => {
    const settings = {
      fruitsaladRead: read,
      fruitsaladWrite: write,
      fruitsaladOpen: open,
      preRun: [(module) => module.ENV && Object.assign(module.ENV, environment)],
      onAbort: (what) => reject(new Error(`the program stopped: ${what}`)),
    };
    if (printErr) {
      settings.printErr = printErr;  // where the runtime says why it stopped
    }
    if (compiled) {
      settings.locateFile = (path) => path;  // never fetched: the module is at hand
      // An instance made at once starts the game in this task. One that
      // cannot be made leaves the runtime waiting: the game fails here.
      settings.instantiateWasm = (imports, receive) => {
        try {
          receive(new WebAssembly.Instance(compiled, imports), compiled);
        } catch (error) {
          reject(error);
        }
        return {};  // the exports went through receive
      };
    }
    createFruitsalad(settings).then(resolve, reject);
  });
  const words = ["fruitsalad", ...args];
  const argv = program._malloc(4 * (words.length + 1));
  words.forEach((word, ii) => {
    program.HEAPU32[(argv >> 2) + ii] = program.allocateUTF8(word);
  });
  program.HEAPU32[(argv >> 2) + words.length] = 0;
  const status = await program.ccall("main", "number", ["number", "number"],
                                    [words.length, argv], { async: true });
  if (program._exit) {
    // A program built to exit runs what it left for the end of the process.
    try {
      program._exit(status);
    } catch {
      // the runtime says it has exited
    }
  }
  return status;
}

// Compiles the program's WebAssembly from its bytes, once for every run: at
// once where the engine allows it, so that a page's first game runs before
// the page is first painted, and otherwise in the background (a browser's
// main thread refuses to compile a large module at once, with a RangeError).
// Resolves to the compiled module.
export function compileProgram(bytes) {
  try {
    return Promise.resolve(new WebAssembly.Module(bytes));
  } catch (error) {
    return error instanceof RangeError ? WebAssembly.compile(bytes) : Promise.reject(error);
  }
}
