// A slow link between the browser and the site: a TCP relay that holds every
// byte back by half a round trip each way, the first request on a connection
// by one more (its handshake), and lets the bytes towards the browser through
// at a fixed rate shared by all connections. Everything the browser fetches
// crosses it, the page's requests and the service worker's alike, which
// per-page DevTools throttling would not give.
import net from 'node:net';

export async function shapedLink({ targetPort, rttMs, downBytesPerSec }) {
  const sockets = new Set();
  let wireBytes = 0;
  // Downstream chunks from every connection in one queue: the link's rate is shared.
  const queue = [];
  let nextFree = 0;
  let timer = null;

  function pump() {
    timer = null;
    const now = Date.now();
    while (queue.length) {
      const item = queue[0];
      const start = Math.max(item.due, nextFree);
      if (start > now) {
        timer = setTimeout(pump, start - now);
        return;
      }
      queue.shift();
      nextFree = start + (item.chunk.length / downBytesPerSec) * 1000;
      if (!item.socket.destroyed) {
        wireBytes += item.chunk.length;
        item.socket.write(item.chunk);
        if (item.end) item.socket.end();
      }
    }
  }
  function send(socket, chunk, end = false) {
    queue.push({ socket, chunk, end, due: Date.now() + rttMs / 2 });
    if (!timer) timer = setTimeout(pump, 0);
  }

  const server = net.createServer((client) => {
    sockets.add(client);
    const upstream = net.connect(targetPort, '127.0.0.1');
    sockets.add(upstream);
    let first = true;
    client.on('data', (chunk) => {
      const delay = rttMs / 2 + (first ? rttMs : 0);
      first = false;
      setTimeout(() => { if (!upstream.destroyed) upstream.write(chunk); }, delay);
    });
    upstream.on('data', (chunk) => send(client, chunk));
    upstream.on('end', () => send(client, Buffer.alloc(0), true));
    client.on('end', () => upstream.end());
    const drop = () => { client.destroy(); upstream.destroy(); sockets.delete(client); sockets.delete(upstream); };
    client.on('error', drop);
    upstream.on('error', drop);
    client.on('close', drop);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    port: server.address().port,
    /// Bytes sent towards the browser so far (HTTP headers included).
    wireBytes: () => wireBytes,
    /// Cuts the link: no connection is answered any more.
    close() {
      server.close();
      for (const s of sockets) s.destroy();
      queue.length = 0;
    },
  };
}
