// The phone on a slow network: Chrome DevTools' "fast 3G" link and a CPU four times slower, as a
// mid-range phone on a poor connection feels, set through the DevTools protocol on one page.
export const FAST_3G = { latency: 562.5, downloadThroughput: 162000, uploadThroughput: 84375 };
export const CPU_SLOWDOWN = 4;

// Slows `page` down; resolves to its DevTools session, for more of the same.
export async function throttle(page, { network = FAST_3G, cpu = CPU_SLOWDOWN } = {}) {
  const session = await page.context().newCDPSession(page);
  if (network) {
    await session.send("Network.enable");
    await session.send("Network.emulateNetworkConditions", { offline: false, ...network });
  }
  if (cpu) await session.send("Emulation.setCPUThrottlingRate", { rate: cpu });
  return session;
}

// Bytes that came over the network for `page` (compressed, headers included), from now on.
export async function countTransfer(page) {
  const session = await page.context().newCDPSession(page);
  await session.send("Network.enable");
  const counted = { bytes: 0, urls: [] };
  session.on("Network.loadingFinished", (event) => {
    counted.bytes += event.encodedDataLength;
  });
  session.on("Network.responseReceived", (event) => {
    if (!event.response.fromDiskCache && !event.response.fromServiceWorker) {
      counted.urls.push(event.response.url);
    }
  });
  return counted;
}

// `handler` counting the bytes it sends, able to stop answering, as a network that takes a
// request and says nothing, and to hold some answers back, as a slow download.
// Requests whose address matches `site.holding` wait until `site.release()`.
export function gatedSite(handler) {
  const site = { sent: 0, hanging: false, holding: null, held: [] };
  site.release = () => {
    site.holding = null;
    site.held.splice(0).forEach((answer) => answer());
  };
  site.handler = (request, response) => {
    if (site.hanging) return;
    if (site.holding?.test(request.url)) {
      site.held.push(() => site.handler(request, response));
      return;
    }
    const writeHead = response.writeHead.bind(response);
    response.writeHead = (status, headers = {}) => {
      site.sent += Number(headers["Content-Length"] || 0);
      return writeHead(status, headers);
    };
    handler(request, response);
  };
  return site;
}
