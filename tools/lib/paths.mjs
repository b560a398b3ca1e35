// Where the pipeline reads from and writes to, so every step agrees on one layout.
import { fileURLToPath } from "node:url";
import path from "node:path";
import fs from "node:fs";

export const toolsDir = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
export const rootDir = path.dirname(toolsDir);
export const assetsDir = path.join(rootDir, "assets");
export const modulesDir = path.join(toolsDir, "node_modules");

export function fromModules(...parts) {
  return path.join(modulesDir, ...parts);
}

export function readJson(file) {
  return JSON.parse(fs.readFileSync(file, "utf8"));
}

// Writes a file only when its bytes change, so a rebuild leaves untouched assets untouched in git.
export function writeIfChanged(file, content) {
  fs.mkdirSync(path.dirname(file), { recursive: true });
  const bytes = Buffer.isBuffer(content) ? content : Buffer.from(content);
  if (fs.existsSync(file) && fs.readFileSync(file).equals(bytes)) return false;
  fs.writeFileSync(file, bytes);
  return true;
}

// Reads `--name value` options after the script name; unknown options are an error.
export function parseOptions(argv, defaults) {
  const options = { ...defaults };
  for (let i = 0; i < argv.length; i += 2) {
    const key = argv[i].replace(/^--/, "");
    if (!(key in defaults) || i + 1 >= argv.length) {
      throw new Error(`unknown or incomplete option ${argv[i]}; known: ${Object.keys(defaults).join(", ")}`);
    }
    options[key] = argv[i + 1];
  }
  return options;
}
