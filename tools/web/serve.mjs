// A static web server for the web build: any static server will do, this one only needs node.
//   node tools/web/serve.mjs SITE_DIR [HOST] [PORT]     (defaults 127.0.0.1 and 8080; port 0 picks one)
// It sends what a real host should: the Brotli or gzip copy that tools/web/compress_site.mjs
// wrote beside a file where the browser accepts it (compressed here, once, when there is
// none), an ETag on every file (a reload asks "If-None-Match" and gets 304 with no body), a
// year's caching for the files whose names carry their content's hash, and revalidation at
// every load for the others.
import { createHash } from 'node:crypto';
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
  '.webp': 'image/webp',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};
// Compressed already.
const compressed = new Set(['.png', '.webp']);
// name.<12 hex digits>.ext, as tools/web/make_site.py names them.
const hashedName = /\.[0-9a-f]{12}\.[a-z]+$/;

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

// The server's `root` may change (`setRoot`, for a rebuilt site) and it may refuse every
// request (`refuse`, for a machine with no network).
export function serve(siteDir, host = '127.0.0.1', port = 8080) {
  let root = resolve(siteDir);
  let refusing = false;
  const cache = new Map();
  const server = createServer(async (request, response) => {
    if (refusing) {
      request.socket.destroy();
      return;
    }
    const file = fileOf(root, request.url || '/');
    try {
      if (!file || !(await stat(file)).isFile()) throw new Error('not a file');
      let body = cache.get(file);
      if (!body) {
        const plain = await readFile(file);
        const ext = extname(file);
        const copy = (suffix) => readFile(file + suffix).catch(() => null);
        const tag = createHash('sha256').update(plain).digest('hex').slice(0, 20);
        body = {
          plain,
          br: compressed.has(ext) ? null : await copy('.br'),
          gzip: compressed.has(ext) ? null : (await copy('.gz')) || gzipSync(plain, { level: 9 }),
          tag,
          type: types[ext] || 'application/octet-stream',
          caching: hashedName.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
        };
        cache.set(file, body);
      }
      const accepted = request.headers['accept-encoding'] || '';
      const encoding = body.br && /\bbr\b/.test(accepted) ? 'br'
        : body.gzip && /\bgzip\b/.test(accepted) ? 'gzip' : null;
      // One tag for each form of the file, as the bytes sent differ.
      const etag = `"${body.tag}${encoding ? '-' + encoding : ''}"`;
      const headers = { 'Content-Type': body.type, 'Cache-Control': body.caching, ETag: etag };
      if (body.gzip) headers.Vary = 'Accept-Encoding';
      const asked = request.headers['if-none-match'] || '';
      if (asked.split(',').some((t) => t.trim().replace(/^W\//, '') === etag)) {
        response.writeHead(304, headers);
        response.end();
        return;
      }
      if (encoding) headers['Content-Encoding'] = encoding;
      response.writeHead(200, headers);
      const sent = encoding === 'br' ? body.br : encoding === 'gzip' ? body.gzip : body.plain;
      response.end(request.method === 'HEAD' ? undefined : sent);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain', 'Cache-Control': 'no-cache' });
      response.end('not found\n');
    }
  });
  return new Promise((resolveServer, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      const address = server.address();
      resolveServer({
        server,
        url: `http://${host}:${address.port}/`,
        setRoot(dir) {
          root = resolve(dir);
          cache.clear();
        },
        refuse(on) {
          refusing = on;
        },
      });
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
