// Runs one of the browser build's programs under node, for the tests: loads the cipher library
// as the page does, then starts the program with the remaining arguments.
//   node build/web/run-node.mjs PROGRAM.js ARGS...
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import './crypto.mjs';

const [program, ...args] = process.argv.slice(2);
if (!program) {
  console.error('usage: run-node.mjs PROGRAM.js ARGS...');
  process.exit(2);
}
const file = path.resolve(program);
process.argv = [process.argv[0], file, ...args];
// This emscripten fetches its .wasm whenever fetch exists, and node's fetch takes no file paths;
// without it the loader reads the file from disk.
delete globalThis.fetch;
// Each program is a factory; it is started once its runtime is up, as the page starts the game.
const factory = createRequire(import.meta.url)(file);
factory({
  noInitialRun: true,
  onRuntimeInitialized() {
    // The page fetches the game's fonts beside its bundle; here they come from the folder.
    const fonts = path.join(path.dirname(file), 'fonts');
    if (this.FS && fs.existsSync(fonts)) {
      this.FS.mkdirTree('/assets/fonts');
      for (const name of fs.readdirSync(fonts).filter((n) => n.endsWith('.otf')))
        this.FS.writeFile(`/assets/fonts/${name}`, fs.readFileSync(path.join(fonts, name)));
    }
    // The game's advert thread would keep node waiting after main returns.
    process.exit(this.callMain(args));
  },
});
