// Writes a gzip (level 9) and a Brotli (quality 11) copy beside every file of the site that a
// host sends compressed, so that no request waits for a compression and a static host can
// send them as they are (see the README).
//   node tools/web/compress_site.mjs SITE_DIR
import { readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

// Compressed already, or copies themselves.
const sentAsTheyAre = /\.(png|webp|gz|br)$/;

const [siteDir] = process.argv.slice(2);
if (!siteDir) {
  console.error('usage: node tools/web/compress_site.mjs SITE_DIR');
  process.exit(2);
}
for (const name of readdirSync(siteDir)) {
  if (sentAsTheyAre.test(name)) continue;
  const plain = readFileSync(join(siteDir, name));
  writeFileSync(join(siteDir, `${name}.gz`), gzipSync(plain, { level: 9 }));
  writeFileSync(join(siteDir, `${name}.br`), brotliCompressSync(plain, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_SIZE_HINT]: plain.length,
      [constants.BROTLI_PARAM_MODE]: /\.(html|js|webmanifest)$/.test(name)
        ? constants.BROTLI_MODE_TEXT : constants.BROTLI_MODE_GENERIC,
    },
  }));
}
