// A static server for the built site on 127.0.0.1, sending it as a web host
// should (docs/web.md, "Serving the site"):
// - the precompressed .br or .gz beside a file when the browser takes it
//   (Content-Encoding, Vary: Accept-Encoding), never compressing on the fly;
// - files whose name carries a hash of their contents (kidwords.<hash>.wasm)
//   cached for a year as immutable; everything else, above all the page and
//   the service worker, revalidated on every load (no-cache, with an ETag).
//
//   node web/serve.mjs SITE [PORT]      (scripts/web --serve PORT)
// The browser test and the benchmarks import serveSite().
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain; charset=utf-8',
};

const HASHED = /\.[0-9a-f]{12}\.[a-z]+$/;
const IMMUTABLE = 'public, max-age=31536000, immutable';

/// The encoding to send `file` in for an Accept-Encoding header: 'br', 'gzip'
/// or '' (as it is), by which precompressed copies exist.
export function pickEncoding(file, acceptEncoding) {
  const accepted = new Set();
  for (const part of String(acceptEncoding || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) accepted.add(name);
  }
  if (accepted.has('br') && fs.existsSync(file + '.br')) return 'br';
  if (accepted.has('gzip') && fs.existsSync(file + '.gz')) return 'gzip';
  return '';
}

/// Serves `dir` on 127.0.0.1:`port` (0: one the system picks); resolves to
/// {server, url}. `onRequest(req)` sees every request (the benchmarks count them).
export function serveSite(dir, { port = 0, onRequest = null } = {}) {
  const rootDir = path.resolve(dir);
  const server = http.createServer((req, res) => {
    if (onRequest) onRequest(req);
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { allow: 'GET, HEAD' }).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.resolve(rootDir, '.' + name);
    // Nothing outside the site, whatever the request says; the compressed
    // copies only as the encoding of their file.
    if ((file !== rootDir && !file.startsWith(rootDir + path.sep)) || /\.(br|gz)$/.test(file)) {
      res.writeHead(404).end();
      return;
    }
    let stat;
    try {
      stat = fs.statSync(file);
    } catch {
      stat = null;
    }
    if (!stat || !stat.isFile()) {
      res.writeHead(404).end();
      return;
    }
    const encoding = pickEncoding(file, req.headers['accept-encoding']);
    const sent = encoding === 'br' ? file + '.br' : encoding === 'gzip' ? file + '.gz' : file;
    const sentStat = fs.statSync(sent);
    const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${encoding ? '-' + encoding : ''}"`;
    const headers = {
      'content-type': TYPES[path.extname(file)] || 'application/octet-stream',
      'cache-control': HASHED.test(path.basename(file)) ? IMMUTABLE : 'no-cache',
      vary: 'Accept-Encoding',
      etag,
    };
    if (encoding) headers['content-encoding'] = encoding;
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, headers).end();
      return;
    }
    headers['content-length'] = sentStat.size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') {
      res.end();
      return;
    }
    fs.createReadStream(sent).pipe(res);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve({ server, url: `http://127.0.0.1:${server.address().port}` }));
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [dir, port] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: node web/serve.mjs SITE [PORT]');
    process.exit(2);
  }
  const { url } = await serveSite(dir, { port: Number(port || 8080) });
  console.log(`serving ${path.resolve(dir)} on ${url}/`);
}
