// A static web server for the web build: any static server will do, this one only needs node.
//   node tools/web/serve.mjs SITE_DIR [HOST] [PORT]     (defaults 127.0.0.1 and 8080; port 0 picks one)
// It compresses with gzip when the browser accepts it, as a real host would.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
};

// The file under `root` that a request path names, or null when it would leave `root`.
function fileOf(root, urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath.split('?')[0]);
  } catch {
    return null;
  }
  if (path.endsWith('/')) path += 'index.html';
  const file = normalize(join(root, path));
  return file === root || file.startsWith(root + sep) ? file : null;
}

export function serve(siteDir, host = '127.0.0.1', port = 8080) {
  const root = resolve(siteDir);
  const cache = new Map();
  const server = createServer(async (request, response) => {
    const file = fileOf(root, request.url || '/');
    try {
      if (!file || !(await stat(file)).isFile()) throw new Error('not a file');
      let body = cache.get(file);
      if (!body) {
        const plain = await readFile(file);
        body = { plain, gzipped: gzipSync(plain, { level: 9 }) };
        cache.set(file, body);
      }
      const gzip = /\bgzip\b/.test(request.headers['accept-encoding'] || '');
      response.writeHead(200, {
        'Content-Type': types[extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        ...(gzip ? { 'Content-Encoding': 'gzip' } : {}),
      });
      response.end(gzip ? body.gzipped : body.plain);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found\n');
    }
  });
  return new Promise((resolveServer, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      const address = server.address();
      resolveServer({ server, url: `http://${host}:${address.port}/` });
    });
  });
}

if (import.meta.url === pathToFileURL(process.argv[1] || '').href) {
  const [siteDir, host = '127.0.0.1', port = '8080'] = process.argv.slice(2);
  if (!siteDir) {
    console.error('usage: node tools/web/serve.mjs SITE_DIR [HOST] [PORT]');
    process.exit(2);
  }
  try {
    await stat(join(siteDir, 'index.html'));
  } catch {
    console.error(`serve: ${join(siteDir, 'index.html')}: not found (run make web first)`);
    process.exit(1);
  }
  serve(siteDir, host, Number(port)).then(
    ({ url }) => console.log(`serving ${resolve(siteDir)} at ${url} (Ctrl-C ends)`),
    (error) => {
      console.error(`serve: cannot listen on ${host}:${port}: ${error.message}`);
      process.exit(1);
    });
}
