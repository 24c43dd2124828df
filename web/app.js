// The page: one game at a time of the WebAssembly program, in an xterm.js
// terminal, with the transcript and the ring following the program's output.
"use strict";

(function page() {
  const terminal = new Terminal({
    convertEol: true,  // the program's line end is a new line
    cursorBlink: true,
    cols: 80,
    rows: 30,
    lineHeight: 1.2,  // room below each line for the underscores
    fontFamily: "ui-monospace, Menlo, Consolas, 'DejaVu Sans Mono', monospace",
    fontSize: 14,
    theme: { background: "#1d1f21", foreground: "#e0e0e0", cursor: "#e0e0e0" },
  });
  terminal.open(document.getElementById("terminal"));
  const transcript = makeTranscript(document.getElementById("transcript"));
  const ring = makeRing(document.getElementById("ring"));
  const status = document.getElementById("status");
  const again = document.getElementById("again");
  const errorColour = "\x1b[1;31m";
  const plain = "\x1b[0m";
  let game = null;

  // The program's standard input: what the line discipline sends, in order,
  // each end of input among it read once, as from a terminal.
  function makeInput() {
    const encoder = new TextEncoder();
    const queue = [];  // Uint8Arrays; an empty one is an end of input
    let waiting = null;  // the read that waits for something to come
    function serve() {
      if (!waiting || queue.length === 0) {
        return;
      }
      const { size, resolve } = waiting;
      waiting = null;
      const first = queue[0];
      if (first.length <= size) {
        queue.shift();
        resolve(first);
      } else {
        queue[0] = first.subarray(size);
        resolve(first.subarray(0, size));
      }
    }
    return {
      push(text) {
        queue.push(encoder.encode(text));
        serve();
      },
      end() {
        queue.push(new Uint8Array(0));
        serve();
      },
      read(size) {
        if (!document.body.dataset.firstPrompt) {
          document.body.dataset.firstPrompt = String(performance.now());
        }
        document.body.dataset.state = "waiting";
        return new Promise((resolve) => {
          waiting = { size, resolve };
          serve();
        });
      },
    };
  }

  // Feeds the ring from the program's standard output, line by line.
  function makeOutputWatcher() {
    let pending = "";
    let listing = false;
    let names = [];
    function line(text) {
      let match;
      if (text.startsWith("This program will cycle through these fruits:")) {
        listing = true;
        names = [];
      } else if (listing && text.endsWith(", ")) {
        names.push(...text.split(", ").filter((name) => name !== ""));
        ring.show(names);
      } else if ((match = /^Now adding (\S+) to the salad\.$/.exec(text))) {
        listing = false;
        ring.taken(match[1]);
      } else if ((match = /^The last fruit added is: (\S+)$/.exec(text))) {
        ring.last(match[1]);
      } else {
        listing = false;
      }
    }
    return (text) => {
      pending += text;
      let end;
      while ((end = pending.indexOf("\n")) >= 0) {
        line(pending.slice(0, end));
        pending = pending.slice(end + 1);
      }
    };
  }

  function finish(exitStatus, interrupted = false) {
    if (game === null) {
      return;
    }
    game = null;
    const said = interrupted
      ? `Interrupted (status ${exitStatus}).`
      : `The program ended with status ${exitStatus}${exitStatus === 0 ? "." : ": an error."}`;
    status.textContent = `${said} Press Enter, or the button, for a new game.`;
    document.body.dataset.state = "ended";
    document.body.dataset.status = String(exitStatus);
    again.hidden = false;
  }

  function newGame() {
    terminal.reset();
    transcript.clear();
    ring.reset();
    status.textContent = "Playing: answer in the terminal.";
    again.hidden = true;
    document.body.dataset.state = "running";
    delete document.body.dataset.status;
    const input = makeInput();
    const watch = makeOutputWatcher();
    const decoders = { 1: new TextDecoder(), 2: new TextDecoder() };
    const thisGame = {};
    thisGame.receive = makeLineDiscipline({
      echo: (text) => terminal.write(text),
      send: (text) => {
        transcript.add(text);
        input.push(text);
      },
      end: () => input.end(),
      interrupt: () => {
        transcript.add("^C\n");
        finish(130, true);
      },
    });
    game = thisGame;
    const write = (fd, bytes) => {
      if (game !== thisGame) {
        return bytes.length;  // an interrupted game says nothing more
      }
      const text = decoders[fd === 2 ? 2 : 1].decode(bytes, { stream: true });
      if (fd === 2) {
        terminal.write(errorColour + text + plain);
        transcript.add(text, { error: true });
      } else {
        terminal.write(text);
        transcript.add(text);
        watch(text);
      }
      return bytes.length;
    };
    runFruitsalad(createFruitsalad, { read: (size) => input.read(size), write }).then(
      (exitStatus) => game === thisGame && finish(exitStatus),
    );
    terminal.focus();
  }

  terminal.onData((data) => {
    if (game !== null) {
      game.receive(data);
    } else if (data === "\r") {
      newGame();
    }
  });
  again.addEventListener("click", newGame);
  newGame();
})();
