// Runs a WASI command under node: node run.cjs calc.wasm ARGS...
'use strict';
const { WASI } = require('node:wasi');
const fs = require('node:fs');

const wasi = new WASI({
  version: 'preview1',
  args: ['calc', ...process.argv.slice(3)],
  env: {},
  returnOnExit: true,
});
const compiled = new WebAssembly.Module(fs.readFileSync(process.argv[2]));
const instance = new WebAssembly.Instance(compiled, wasi.getImportObject());
process.exitCode = wasi.start(instance);
