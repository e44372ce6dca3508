// Ruff's linter on Python files, through its WebAssembly build (the npm registry carries it;
// the Python one is not reachable from every machine that runs the checks).
// Usage: node ruff.mjs <ruff.toml> <file or folder>...; exits 1 when anything is found.
import fs from 'node:fs';
import path from 'node:path';
import {createRequire} from 'node:module';
import {parse} from 'smol-toml';

const require = createRequire(import.meta.url);
const {Workspace, PositionEncoding} = require('@astral-sh/ruff-wasm-nodejs');

function pythonFiles(target) {
  if (!fs.statSync(target).isDirectory()) return [target];
  return fs.readdirSync(target, {withFileTypes: true})
    .sort((a, b) => a.name.localeCompare(b.name))
    .flatMap((entry) => {
      const full = path.join(target, entry.name);
      if (entry.isDirectory()) return entry.name === '__pycache__' ? [] : pythonFiles(full);
      return entry.name.endsWith('.py') ? [full] : [];
    });
}

const [config, ...targets] = process.argv.slice(2);
if (!config || targets.length === 0) {
  console.error('usage: node ruff.mjs <ruff.toml> <file or folder>...');
  process.exit(2);
}
const workspace = new Workspace(parse(fs.readFileSync(config, 'utf8')), PositionEncoding.Utf16);
let found = 0;
for (const file of targets.flatMap(pythonFiles)) {
  for (const d of workspace.check(fs.readFileSync(file, 'utf8'))) {
    const at = d.start_location;
    console.log(`${file}:${at.row}:${at.column}: ${d.code ?? 'syntax'} ${d.message}`);
    found++;
  }
}
console.log(`ruff ${Workspace.version()}: ${found} problem${found === 1 ? '' : 's'}`);
process.exit(found ? 1 : 0);
